#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in ./build-fuzz and runs
# each for the given number of seconds, one after the other.
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (no target: every one)
#   scripts/fuzz.sh 600                      ten minutes each
#   scripts/fuzz.sh 60 fuzz_notes_file       one target, one minute
# Each target grows its working corpus in build-fuzz/corpus/<target>, which
# starts from the seeds in fuzz/corpus/<target> and is kept between runs.
# An input that crashes a target, breaks one of its checks, hangs it or
# exhausts its memory is saved in fuzz/crashes/<target>/; keep it in
# tests/data/fuzz/<target>/ once mended, where the tests replay it.
# Prints the executions and the crashes of each target; fails when any
# target found one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
"$root/scripts/setup.sh" fuzz
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DPENWICK_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$seeds")")
  done
fi

# The readers that take a path read and write their scratch files in
# memory when the machine has a memory file system.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# Undefined behaviour is a finding like a memory error.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The toolkit keeps caches until the process ends; a leak is not a finding.
export ASAN_OPTIONS="detect_leaks=0"

mkdir -p "$build/logs"
summary=()
found=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  crashes="$root/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  log="$build/logs/$target.log"
  echo "== $target: $seconds s (log: $log)"
  status=0
  "$build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  saved="$(find "$crashes" -type f | wc -l)"
  if [ "$status" -ne 0 ]; then
    found=1
    tail -n 30 "$log"
  fi
  summary+=("$target: ${runs:-?} executions, exit $status, $saved input(s) in fuzz/crashes/$target")
done

echo
printf '%s\n' "${summary[@]}"
exit "$found"
