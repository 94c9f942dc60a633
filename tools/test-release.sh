#!/usr/bin/env bash
# Proves the release packages as a player uses them. Makes them twice (tools/release.sh)
# and wants the same SHA-256 sums; checks the zip's listing, its program (stripped,
# console, icon and version, no build paths) and plays it under Wine from a folder with
# a space and non-ASCII letters in its name; checks the web zip's listing and plays the
# page unpacked from it in headless Chromium; checks the .deb with lintian and the
# desktop and AppStream validators, installs it into this machine's system, plays it
# from an unrelated folder and purges it again, leaving nothing behind.
# Runs after tools/test.sh and tools/test-windows.sh have built build/ and
# build-windows/. Installing needs root (or sudo). Without a display it runs its own Xvfb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dist="$root/dist"
host=x86_64-w64-mingw32
source "$root/tools/shared.sh"

fail() {
  echo "Release test: $*" >&2
  exit 1
}

bash "$root/tools/release.sh"
first_sums=$(cat "$dist/SHA256SUMS")
bash "$root/tools/release.sh" >/dev/null
[ "$(cat "$dist/SHA256SUMS")" = "$first_sums" ] ||
  fail "a second packaging gave other bytes: $(diff <(echo "$first_sums") "$dist/SHA256SUMS")"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match dist/"

version=$(project_version)
zip="$dist/hofwelt-$version-windows-x86_64.zip"
web_zip="$dist/hofwelt-$version-web.zip"
deb="$dist/hofwelt_${version}_amd64.deb"
[ -f "$zip" ] && [ -f "$web_zip" ] && [ -f "$deb" ] ||
  fail "dist/ lacks the packages of version $version"

# The package is the machine's, not this worktree's: a release test of another worktree
# may be installing, playing or purging it. One test holds it at a time, from its install
# to the check after its purge, and only the holder purges it.
package_lock=/var/lock/hofwelt-release-package.lock
holding_package=false
take_package() {
  exec 8>"$package_lock"
  echo "Release test: waiting for the package, which another release test may hold" >&2
  flock -w 1800 8 || fail "the package was held by another release test for half an hour"
  holding_package=true
}
# Purges the package in whatever state a failed step left it.
remove_package() {
  local status
  [ "$holding_package" = true ] || return 0
  status=$(dpkg-query -W -f='${Status}' hofwelt 2>/dev/null || true)
  if [ -n "$status" ] && [[ "$status" != *not-installed ]]; then
    apt_get purge -y -q hofwelt >/dev/null
  fi
}
source "$root/tools/xvfb.sh"
tmp=$(mktemp -d)
# The package is removed even when a step fails, and before the X server stops.
trap 'remove_package; stop_xvfb; rm -rf "$tmp"' EXIT

# Compares a listing with the expected one; both sorted, one path a line.
expect_listing() {
  local what=$1 expected=$2 actual=$3
  diff <(echo "$expected") <(echo "$actual") >"$tmp/listing.diff" ||
    fail "$what differs from the expected listing (< expected, > found):
$(cat "$tmp/listing.diff")"
}

# A zip's listing against what it must hold: the files outside its folder licenses/ are
# exactly EXPECTED (sorted, one path a line); its licence folders are exactly the names
# given, and each holds its licence text, copyright or the file named after a colon
# (openal-soft:COPYING).
# Usage: expect_zip WHAT ZIP EXPECTED NAME[:TEXT]...
expect_zip() {
  local what=$1 zip=$2 expected=$3 listing entry name text
  shift 3
  listing=$(unzip -Z1 "$zip")
  expect_listing "$what" "$expected" \
    "$(grep -v '/$' <<<"$listing" | grep -v "^$top/licenses/" | LC_ALL=C sort)"
  expect_listing "$what's licence folders" "$(printf '%s\n' "${@%%:*}" | LC_ALL=C sort)" \
    "$(sed -n "s|^$top/licenses/\([^/]*\)/.*|\1|p" <<<"$listing" | LC_ALL=C sort -u)"
  for entry in "$@"; do
    name=${entry%%:*}
    text=copyright
    [ "$entry" = "$name" ] || text=${entry#*:}
    grep -qx "$top/licenses/$name/$text" <<<"$listing" || fail "no licence text of $name in $what"
  done
}

# A shipped program must not hold paths of the machine that built it.
expect_no_build_paths() {
  local program
  for program in "$@"; do
    grep -qaF -e "$root" -e "${XDG_CACHE_HOME:-$HOME/.cache}" "$program" &&
      fail "$(basename "$program") holds paths of the build machine"
  done
  return 0
}

data_files() { git -C "$root" ls-files data | sed "s|^data/|$1|"; }

# --- The Windows zip ---------------------------------------------------------------
top="hofwelt-$version"
# OpenAL Soft comes from its upstream archive, without Debian's copyright file.
expect_zip "the zip" "$zip" \
  "$( { printf '%s\n' "$top/hofwelt.exe" "$top/OpenAL32.dll" "$top/README.txt" \
          "$top/LICENSE.txt"
        data_files "$top/"; } | LC_ALL=C sort)" \
  assimp bullet dejavu-fonts freeimage gcc-runtime glew glfw glm libjpeg-turbo libogg libpng \
  libvorbis mingw-w64-runtime minizip openal-soft:COPYING utf8cpp winpthreads zlib
# FreeImage goes under its own licence, whose text must be there; not under the GPL.
unzip -Z1 "$zip" | grep -qx "$top/licenses/freeimage/license-fi.txt" ||
  fail "FreeImage's licence text is missing"

folder="$tmp/Spiel Ordner Wäldchen-ÄÖÜ"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
game_dir="$folder/$top"
exe="$game_dir/hofwelt.exe"

sections=$("$host-objdump" -h "$exe")
headers=$("$host-objdump" -p "$exe")
grep -q '\.debug' <<<"$sections" && fail "hofwelt.exe is not stripped"
grep -q '^Subsystem.*(Windows CUI)' <<<"$headers" || fail "hofwelt.exe is not a console program"
# Loaded at a random address anywhere in the 64-bit space, data never run as code, and
# the stack protector's runtime linked in.
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -qw "$flag" <<<"$headers" || fail "hofwelt.exe's header lacks $flag"
done
grep -qaF 'stack smashing detected' "$exe" || fail "hofwelt.exe has no stack protector"
expect_no_build_paths "$exe" "$game_dir/OpenAL32.dll"
# OpenAL Soft is linked dynamically (LGPL), and needs no DLL of the compiler's runtime.
grep -q 'DLL Name: OpenAL32.dll$' <<<"$headers" ||
  fail "hofwelt.exe does not load OpenAL32.dll"
compiler_runtime_imports "$game_dir/OpenAL32.dll" &&
  fail "OpenAL32.dll needs the compiler's runtime DLLs"
# Its source archive is offered beside the zip, under the name the guide gives it.
openal_source=$(cd "$dist" && find . -name 'openal-soft_*.orig.tar.*' -printf '%f\n')
[ -n "$openal_source" ] || fail "dist/ lacks OpenAL Soft's source archive"
grep -qF "$openal_source" "$game_dir/README.txt" ||
  fail "the players' guide does not name $openal_source"
# wrestool rebuilds the icon file from the exe's resources, with a few bytes after it.
icon="$root/packaging/hofwelt.ico"
wrestool -x --type=14 "$exe" >"$tmp/icon.ico"
cmp -s -n "$(stat -c %s "$icon")" "$tmp/icon.ico" "$icon" || fail "hofwelt.exe lacks the game's icon"
wrestool -x --raw --type=16 "$exe" >"$tmp/version.res"
version_strings=$(strings -el "$tmp/version.res")
for wanted in ProductName Hofwelt FileDescription ProductVersion "$version" LegalCopyright; do
  grep -qxF "$wanted" <<<"$version_strings" || fail "the version resource lacks \"$wanted\""
done
# The application manifest, well-formed (Windows refuses to start a program whose
# manifest is not) and saying what the game is made for.
wrestool -x --raw --type=24 "$exe" >"$tmp/manifest.xml"
xmllint --noout "$tmp/manifest.xml" || fail "hofwelt.exe's manifest is not well-formed XML"
for wanted in 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
  '>PerMonitorV2, PerMonitor<'; do
  grep -qF "$wanted" "$tmp/manifest.xml" || fail "hofwelt.exe's manifest lacks $wanted"
done

# The player's side: the game started in the unpacked folder under Wine, the same
# end-to-end cases as for the build, and one with a model removed from the unpacked tree.
zip_cases=$(case_pattern release_zip_cases)
HOFWELT_GAME="$exe" HOFWELT_START_DIR="$game_dir" \
  HOFWELT_SCREENSHOT_DIR="$root/build/screenshots/release-windows" \
  ctest --test-dir "$root/build" --output-on-failure --no-tests=error --timeout 600 \
  -R "$zip_cases"

# --- The web zip -------------------------------------------------------------------
expect_zip "the web zip" "$web_zip" \
  "$( { printf '%s\n' "$top/index.html" "$top/runtime.js" "$top/page.js" "$top/hofwelt.js" \
          "$top/hofwelt.wasm" "$top/imageWorker.js" "$top/hofwelt-images.js" \
          "$top/hofwelt-images.wasm" "$top/hofwelt.png" "$top/README.txt" "$top/LICENSE.txt" \
          "$top/data/files.txt"
        data_files "$top/data/"; } | LC_ALL=C sort)" \
  assimp bullet dejavu-fonts emscripten freeimage glm libjpeg-turbo libogg libpng libvorbis \
  minizip openal-soft-headers utf8cpp zlib
web_folder="$tmp/Web Ordner Wäldchen-ÄÖÜ"
mkdir -p "$web_folder"
unzip -q "$web_zip" -d "$web_folder"
expect_no_build_paths "$web_folder/$top/hofwelt.js" "$web_folder/$top/hofwelt.wasm" \
  "$web_folder/$top/hofwelt-images.js" "$web_folder/$top/hofwelt-images.wasm"
# The player's side: the unpacked folder served as it is and played in headless Chromium.
HOFWELT_WEB_PAGE="$web_folder/$top" \
  HOFWELT_WEB_SCREENSHOT_DIR="$root/build-web/screenshots/release-web" \
  node "$root/tests/web/run-cases.mjs" "$root/tests/web/release_web_cases.txt"

# --- The Debian package ------------------------------------------------------------
lintian --info "$deb" | tee "$root/build/release-lintian.txt"
grep -qE '^(E|W):' "$root/build/release-lintian.txt" && fail "lintian reports errors or warnings"
grep -q 'hardening' "$root/build/release-lintian.txt" && fail "lintian notes missing hardening"

dpkg-deb -x "$deb" "$tmp/deb"
# The packaged program is hardened. Two of the flags hardening-check cannot judge here
# (README, "Making a release"): the fortified functions find nothing to check at run
# time in this program, and Debian 12's C library start files leave every program
# without control-flow marks, though the game's own code must have its landing pads.
program="$tmp/deb/usr/lib/games/hofwelt/hofwelt"
hardening-check --nofortify --nocfprotection "$program" ||
  fail "the packaged program lacks hardening"
[ "$(objdump -d "$program" | grep -cw endbr64)" -gt 0 ] ||
  fail "the packaged program lacks control-flow protection"
desktop-file-validate "$tmp/deb/usr/share/applications/"*.desktop
appstreamcli validate --no-net "$tmp/deb/usr/share/metainfo/"*.metainfo.xml
depends=$(dpkg-deb -f "$deb" Depends)
for library in libglfw3 libopenal1 libvorbisfile3; do
  grep -q "$library" <<<"$depends" || fail "the package's Depends lack $library"
done

deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | LC_ALL=C sort)
expect_listing "the .deb" \
  "$( { printf '%s\n' /usr/games/hofwelt /usr/lib/games/hofwelt/hofwelt \
          /usr/share/applications/org.hofwelt.Hofwelt.desktop \
          /usr/share/doc/hofwelt/README.txt /usr/share/doc/hofwelt/changelog.gz \
          /usr/share/doc/hofwelt/copyright /usr/share/icons/hicolor/256x256/apps/hofwelt.png \
          /usr/share/man/man6/hofwelt.6.gz /usr/share/metainfo/org.hofwelt.Hofwelt.metainfo.xml
        data_files /usr/share/games/hofwelt/; } | LC_ALL=C sort)" \
  "$deb_files"

take_package
apt_get install -y -q "$deb" >/dev/null
command -v hofwelt >/dev/null || PATH="$PATH:/usr/games"
[ "$(command -v hofwelt)" = /usr/games/hofwelt ] || fail "no hofwelt command in /usr/games"
anywhere="$tmp/anywhere"
mkdir -p "$anywhere"
deb_cases=$(case_pattern release_deb_cases)
HOFWELT_GAME=/usr/games/hofwelt HOFWELT_START_DIR="$anywhere" \
  HOFWELT_SCREENSHOT_DIR="$root/build/screenshots/release-debian" \
  ctest --test-dir "$root/build" --output-on-failure --no-tests=error --timeout 600 \
  -R "$deb_cases"

remove_package
left=$(while read -r file; do [ -e "$file" ] && echo "$file"; done <<<"$deb_files"; true)
[ -z "$left" ] || fail "files left after purging the package: $left"
for folder in /usr/lib/games/hofwelt /usr/share/games/hofwelt /usr/share/doc/hofwelt; do
  [ ! -e "$folder" ] || fail "$folder is left after purging the package"
done
holding_package=false
flock -u 8
echo "Release test: both packages of version $version proved"
