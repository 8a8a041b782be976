#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from what clang-format
# makes of it with the repository's .clang-format. Build trees and hidden
# folders are skipped. Run by the tests; `clang-format -i <file>` mends one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(find . \( -path './build*' -o -path './.*' \) -prune -o \
                          \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("${file#./}")
  fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "Not formatted with .clang-format (clang-format -i mends them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "${#files[@]} sources formatted"
