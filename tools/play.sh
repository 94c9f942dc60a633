#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in data/.
# Usage: tools/play.sh [width height]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/build.sh" --target hofwelt
cd "$root/data"
exec "$root/build/hofwelt" "$@"
