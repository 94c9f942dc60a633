#!/usr/bin/env bash
# Installs what is missing, builds everything, checks the sources' format, draws the
# sounds' spectrograms and runs every test: unit, GL and end-to-end tests, the scripted
# game session on a sanitizer build, the fuzzers, and then the Windows build under Wine,
# the browser build in headless Chromium, and the release packages as a player gets them.
# Every phase runs even when an earlier one failed, unless it needs what that phase makes;
# the end is a table of the phases (passed, failed or skipped, time, failed tests), and
# the exit code is non-zero unless every phase passed. Logs are left in build/phases/.
# Without a display it runs its own Xvfb for the tests and stops it afterwards.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/phases.sh"
source "$root/tools/shared.sh"

# The scripted session (walk, spray, find Mirla, Escape) and the hostile data and window
# sizes, on the game built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# report ends that game with a non-zero exit code or shows on its standard error, which
# fails the tests. The cases are listed in tests/e2e/sanitizer_cases.txt; a line that
# names no test fails the phase, and so does a pattern that selects none.
sanitizer_session() {
  cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOFWELT_SANITIZE=ON \
    -DHOFWELT_BUILD_TESTS=OFF -DHOFWELT_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build-asan" --parallel "$(nproc)" --target hofwelt
  local pattern
  pattern=$(case_pattern sanitizer_cases)
  HOFWELT_GAME="$root/build-asan/hofwelt" \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
    UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir "$root/build" --output-on-failure --no-tests=error -R "$pattern"
}

# Every test on the Release build, one at a time (GL readbacks on the software driver
# have shown rare failures under parallel load).
release_list() {
  ctest --test-dir "$root/build" --output-on-failure --no-tests=error --timeout 900
}

run_phase build "" bash "$root/tools/build.sh"
run_phase format "" bash "$root/tools/check-format.sh"
run_phase spectrograms build bash "$root/tools/spectrograms.sh"
if source "$root/tools/xvfb.sh"; then
  note_phase display passed ""
else
  note_phase display failed "no X server came up"
fi
run_phase sanitizer "build display" sanitizer_session
run_phase fuzz "" bash "$root/tools/fuzz.sh" 30
run_phase linux "build display" release_list
# The Windows build, cross-compiled with MinGW-w64 and played under Wine.
run_phase windows-build "" bash "$root/tools/build-windows.sh"
run_phase windows "build windows-build display" bash "$root/tools/test-windows.sh"
# The browser build, played in headless Chromium; its picture case compares the page's
# first frame with the one the Linux cases leave in build/screenshots/.
run_phase web-build "" bash "$root/tools/build-web.sh"
run_phase web "build web-build display" bash "$root/tools/test-web.sh"
# The release packages, made twice, then played as a player unpacks or installs them.
run_phase release "build windows-build web-build display" bash "$root/tools/test-release.sh"
print_phase_table
