#!/usr/bin/env bash
# Installs what is missing, builds everything, draws the sounds' spectrograms and runs
# every test: unit, GL and end-to-end tests, the scripted game session on a sanitizer
# build, the fuzzers, and then the Windows build under Wine, the browser build in headless
# Chromium, and the release packages as a player gets them.
# Without a display it runs its own Xvfb for the tests and stops it afterwards.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/build.sh"
bash "$root/tools/spectrograms.sh"

source "$root/tools/xvfb.sh"

# The scripted session (walk, spray, find Mirla, Escape) and the hostile data and window
# sizes, on the game built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# report ends that game with a non-zero exit code or shows on its standard error, which
# fails the tests.
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOFWELT_SANITIZE=ON \
  -DHOFWELT_BUILD_TESTS=OFF -DHOFWELT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" --parallel "$(nproc)" --target hofwelt

# The cases are listed in tests/e2e/sanitizer_cases.txt; a line that names no test stops
# the run, and so does a pattern that selects none.
sanitized_session=$(cmake -DCASES="$root/tests/e2e/sanitizer_cases.txt" -DBUILD_DIR="$root/build" \
  -P "$root/tests/e2e/case_pattern.cmake")
HOFWELT_GAME="$root/build-asan/hofwelt" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
  UBSAN_OPTIONS="print_stacktrace=1" \
  ctest --test-dir "$root/build" --output-on-failure --no-tests=error -R "$sanitized_session"

bash "$root/tools/fuzz.sh" 30

# Every test on the Release build, one at a time (GL readbacks on the software driver
# have shown rare failures under parallel load).
ctest --test-dir "$root/build" --output-on-failure --no-tests=error --timeout 900

# The Windows build, cross-compiled with MinGW-w64 and played under Wine.
bash "$root/tools/test-windows.sh"

# The browser build, played in headless Chromium.
bash "$root/tools/test-web.sh"

# The release packages, made twice, then played as a player unpacks or installs them.
bash "$root/tools/test-release.sh"
