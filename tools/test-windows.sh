#!/usr/bin/env bash
# Proves the Windows build on Linux: builds the game's libraries, the game and the tests of
# its Windows-specific code for 64-bit Windows with MinGW-w64 (build-windows/), runs those
# tests under Wine, then plays the real hofwelt.exe under Wine on the same driver and with
# the same X input as the Linux end-to-end tests, by running the cases below from the
# Linux build in build/ (tools/test.sh builds it first).
# Without a display it runs its own Xvfb and stops it afterwards.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-windows"

bash "$root/tools/build-windows.sh"

source "$root/tools/xvfb.sh" 130

ctest --test-dir "$build" --output-on-failure --timeout 300

# The end-to-end cases played on the Windows build, under the names of the Linux tests;
# a case of the list that names no test stops the run.
pattern=$(cmake -DCASES="$root/tests/e2e/windows_cases.txt" -DBUILD_DIR="$root/build" \
  -P "$root/tests/e2e/case_pattern.cmake")
HOFWELT_GAME="$build/hofwelt.exe" \
  ctest --test-dir "$root/build" --output-on-failure --timeout 600 -R "$pattern"
