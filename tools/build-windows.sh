#!/usr/bin/env bash
# Builds the game's libraries for Windows (once; tools/build-windows-deps.sh), then
# configures and cross-builds Hofwelt in Release under build-windows/ with MinGW-w64.
# Usage: tools/build-windows.sh [cmake --build arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=$(bash "$root/tools/build-windows-deps.sh" | tail -n 1)
cmake -S "$root" -B "$root/build-windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64.cmake" \
  -DHOFWELT_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DHOFWELT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-windows" --parallel 2 "$@"
