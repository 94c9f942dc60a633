#!/usr/bin/env bash
# Builds the game's libraries for the browser (once; tools/build-web-deps.sh), then
# configures and builds the page with Emscripten in Release under build-web/. The folder
# build-web/page/ is then the whole site: index.html, hofwelt.js, hofwelt.wasm and the
# data files, for any static web server (cd build-web/page && python3 -m http.server).
# Usage: tools/build-web.sh [cmake --build arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=$(bash "$root/tools/build-web-deps.sh" | tail -n 1)
export NODE_PATH=/usr/share/nodejs
cmake -S "$root" -B "$root/build-web" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Web.cmake" \
  -DHOFWELT_WEB_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DHOFWELT_BUILD_TESTS=OFF -DHOFWELT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-web" --parallel 2 "$@"
