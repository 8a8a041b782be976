#!/usr/bin/env bash
# Installs what is missing, builds Penwick and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" run
"$root/scripts/build.sh"
exec "$root/build/penwick" "$@"
