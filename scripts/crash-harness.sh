#!/usr/bin/env bash
# The long run of the crash-during-save proof: a program that saves a whole
# project through Penwick's writers is killed at random moments of its saves,
# 1000 times or as many as given; after every kill each file must be whole,
# and Penwick starts on the data folder every 100 kills and after the last.
# Builds what it needs in ./build first. Usage: scripts/crash-harness.sh [KILLS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-1000}"
"$root/scripts/setup.sh" test
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPENWICK_BUILD_TESTS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target crash_save_gui_tests crash_save_child
PENWICK_CRASH_KILLS="$kills" PENWICK_CRASH_START_EVERY=100 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/crash_save_gui_tests"
