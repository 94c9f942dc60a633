#!/usr/bin/env bash
# Proves the browser build as a player meets it: installs what is missing (Emscripten,
# Chromium, the pinned puppeteer-core of tests/web), builds the page (tools/build-web.sh)
# and plays the cases of tests/web/web_cases.txt in headless Chromium, one at a time, each
# on a fresh browser and page served on 127.0.0.1, with a bound per case. The browser
# draws WebGL 2 through ANGLE on the display's llvmpipe (the first-frame case also on
# SwiftShader). Screenshots are left in build-web/screenshots/.
# The picture case compares the first frame with the desktop's on llvmpipe, which the
# Linux end-to-end tests leave in build/screenshots/: run it after tools/test.sh.
# HOFWELT_WEB_PAGE may name another page folder (the release proof's unpacked zip).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/shared.sh"

bash "$root/tools/install-deps.sh" --web
install_web_test_packages
bash "$root/tools/build-web.sh"

# The page draws on the X server's llvmpipe; without a display this starts an Xvfb.
source "$root/tools/xvfb.sh"

# The cases share the machine's cores, so they run one after another; a line of the
# list that names no case fails the run.
node "$root/tests/web/run-cases.mjs" "$root/tests/web/web_cases.txt"
