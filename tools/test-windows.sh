#!/usr/bin/env bash
# Proves the Windows build on Linux: builds the game's libraries, the game and the tests of
# its Windows-specific code for 64-bit Windows with MinGW-w64 (build-windows/), runs those
# tests under Wine, then plays the real hofwelt.exe under Wine on the same driver and with
# the same X input as the Linux end-to-end tests, by running the cases below from the
# Linux build in build/ (tools/test.sh builds it first).
# Without a display it runs its own Xvfb and stops it afterwards; one Wine server serves
# the whole run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-windows"
source "$root/tools/shared.sh"

bash "$root/tools/build-windows.sh"

source "$root/tools/xvfb.sh"

# One Wine server for the whole run, started and warmed up (the prefix loaded, its
# services up) before the first timed program: each Wine program would otherwise start
# a server of its own and wait for it, inside the time of the test that starts it. It is
# stopped before the X server it draws on.
use_wine_prefix
bash "$root/tools/wine.sh" cmd /c exit  # makes the prefix on first use
timeout 30 wineserver -w || true
# A server that runs already (a run in another worktree shares the prefix) serves this
# run too, and is left to whoever started it.
wine_server_ours=false
if wineserver -p 2>/dev/null; then wine_server_ours=true; fi
stop_wine_server() { if [ "$wine_server_ours" = true ]; then wineserver -k 2>/dev/null || true; fi; }
trap 'stop_wine_server; stop_xvfb' EXIT
bash "$root/tools/wine.sh" cmd /c exit

ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 300

# The end-to-end cases played on the Windows build, under the names of the Linux tests;
# a case of the list that names no test stops the run.
pattern=$(case_pattern windows_cases)
HOFWELT_GAME="$build/hofwelt.exe" \
  ctest --test-dir "$root/build" --output-on-failure --no-tests=error --timeout 600 -R "$pattern"
