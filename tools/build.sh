#!/usr/bin/env bash
# Installs missing packages, then configures and builds Hofwelt in Release under build/.
# Usage: tools/build.sh [cmake --build arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" "$@"
