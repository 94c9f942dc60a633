#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly and offline, in a Wine prefix kept in the
# user's cache (made on first use, about 10 s). The program's exit code is Wine's.
# Usage: tools/wine.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/shared.sh"
use_wine_prefix
export WINEDEBUG="${WINEDEBUG:--all}"
# Never offer to download Mono or Gecko.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# An empty Mesa shader cache stalls the first window for seconds under Wine.
export MESA_SHADER_CACHE_DISABLE=true

if [ ! -f "$WINEPREFIX/.hofwelt-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.hofwelt-ready" ]; then
      wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.hofwelt-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
