#!/usr/bin/env bash
# Installs what is missing, builds everything (the program, its tests and the
# benchmark programs) and runs every test; the GUI tests need a display, so
# the whole run goes under xvfb-run. Extra arguments go to CMake (CI adds
# -DPENWICK_WARNINGS_AS_ERRORS=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" -DPENWICK_BUILD_TESTS=ON -DPENWICK_BUILD_BENCHMARKS=ON "$@"
cd "$root/build"
# -noreset: the display server would otherwise reset each time a test
# program, its only client, ends, and refuse the next one while it does.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)"
