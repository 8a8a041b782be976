#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer in ./build-sanitize and runs
# every test under xvfb-run. A memory error, undefined behaviour or a leak of
# Penwick's own fails the test it happens in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" test
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPENWICK_BUILD_TESTS=ON -DPENWICK_BUILD_BENCHMARKS=OFF -DPENWICK_SANITIZE=ON "$@" >/dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"

# The toolkit's libraries keep caches and singletons until the process ends;
# their leaks are suppressed, Penwick's own are reported. GLib's slice
# allocator would hide its blocks from the leak checker.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export G_SLICE=always-malloc
cd "$root/build-sanitize"
# -noreset: the display server would otherwise reset each time a test
# program, its only client, ends, and refuse the next one while it does.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$(nproc)"
