#!/usr/bin/env bash
# Installs what is missing, builds Penwick (the program alone: no tests, no
# benchmarks) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" run
"$root/scripts/build.sh" -DPENWICK_BUILD_TESTS=OFF -DPENWICK_BUILD_BENCHMARKS=OFF
exec "$root/build/penwick" "$@"
