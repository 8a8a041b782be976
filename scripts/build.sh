#!/usr/bin/env bash
# Configures and builds Penwick in ./build (Release with debug info). Extra
# arguments go to CMake's configure step: -DPENWICK_BUILD_TESTS=ON and
# -DPENWICK_BUILD_BENCHMARKS=ON add the tests and the benchmark programs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
