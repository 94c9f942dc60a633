# shellcheck shell=bash
# Sourced by the tools' scripts: what more than one of them does, written once.
#   apt_get ARGUMENTS...        apt-get as root (through sudo unless the script runs as
#                               root), asking nothing, and waiting for another install's lock
#   case_pattern LIST           the ctest pattern of tests/e2e/LIST.txt, a list of
#                               end-to-end cases; fails when a line names no test of build/
#   project_version             the version the Linux build in build/ packages
#   use_wine_prefix             exports WINEPREFIX, by default the prefix in the user's cache
#   install_web_test_packages   the pinned npm packages of tests/web, installed when missing
#                               or when the lock file changed since they were installed
#   compiler_runtime_imports DLL  the DLLs of MinGW-w64's runtime that DLL loads, one a line;
#                               succeeds when there is one
shared_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

apt_get() {
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  # Another install or update may hold the package manager's lock; wait for it, a while.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 "$@"
}

case_pattern() {
  cmake -DCASES="$shared_root/tests/e2e/$1.txt" -DBUILD_DIR="$shared_root/build" \
    -P "$shared_root/tests/e2e/case_pattern.cmake"
}

project_version() {
  sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$shared_root/build/CPackConfig.cmake"
}

use_wine_prefix() {
  export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/hofwelt/wine}"
}

# Reinstalling (npm ci empties node_modules first) would pull puppeteer from under the
# browser cases or the web benchmark of another run in this checkout, so the packages are
# installed only when the lock file differs from the one they were installed from; one
# run installs at a time. The browser is Debian's: puppeteer-core only drives it, and
# downloads none of its own.
install_web_test_packages() {
  local web="$shared_root/tests/web"
  (
    flock 9
    if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-from-lock.json"; then
      (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund) &&
        cp "$web/package-lock.json" "$web/node_modules/.installed-from-lock.json"
    fi
  ) 9<"$web/package-lock.json"
}

compiler_runtime_imports() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' |
    grep -iE 'libgcc|libstdc|libwinpthread'
}
