#!/usr/bin/env bash
# Installs the Debian packages Penwick needs, skipping those already
# installed. Usage: scripts/setup.sh [run|test|fuzz]
#   run:  what building and running the program needs;
#   test: that, plus what the tests and the benchmark programs need (GoogleTest,
#         Google Benchmark, the headless display, the tools tests call, and
#         the C compiler and X11 headers for the helper that drives the real
#         program's windows).
set -euo pipefail

run_packages=(
  g++ cmake ninja-build pkg-config
  libwxgtk3.2-dev libgtk-3-dev libxml2-dev zlib1g-dev libminizip-dev
  uuid-dev libfontconfig-dev
  curl libssl-dev fonts-comic-neue fonts-dejavu-core
  libgtkspell3-3-dev libenchant-2-dev hunspell-en-us
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick unrtf desktop-file-utils appstream libxml2-utils
  shared-mime-info man-db zip unzip
  xdotool gcc libx11-dev clang-format python3
)
fuzz_packages=(clang libclang-rt-14-dev)

wanted=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
  wanted+=("${test_packages[@]}")
elif [ "${1:-run}" = fuzz ]; then
  wanted+=("${fuzz_packages[@]}")
fi

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
