#!/usr/bin/env bash
# Makes the release packages of the current checkout in dist/: the Windows zip from the
# MinGW-w64 build (build-windows/), the web zip from the Emscripten build (build-web/) and
# the Debian package from the Linux build (build/), all in Release, and beside them the
# source archive of the OpenAL Soft DLL in the Windows zip
# (its LGPL asks for the source to be offered with it), with SHA-256 sums in
# dist/SHA256SUMS. Every file in the packages carries the time of the last commit, so the
# same commit and build give the same bytes.
# Usage: tools/release.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dist="$root/dist"
source "$root/tools/shared.sh"

bash "$root/tools/install-deps.sh" --release
bash "$root/tools/build.sh" --target hofwelt hofwelt_packaging_files
bash "$root/tools/build-windows.sh" --target hofwelt
bash "$root/tools/build-web.sh" --target hofwelt

SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# Runs CPack on a build folder and prints the name of the package it made.
package() {
  local build=$1 work="$1/release-packages"
  rm -rf "$work"
  cpack --config "$build/CPackConfig.cmake" -B "$work" >&2
  find "$work" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.deb' \) -print -quit
}

version=$(project_version)
rm -rf "$dist"
mkdir -p "$dist"
mv "$(package "$root/build")" "$dist/hofwelt_${version}_amd64.deb"
# CPack's zip lists its files in the order the file system gives them, which differs
# from one checkout to the next: they are packed again in sorted order with CMake's own
# archiver (which, like CPack, stamps them with SOURCE_DATE_EPOCH). CPack names the zip
# after its top folder, hofwelt-<version>; the released file says what it is for.
sorted_zip() {
  local tree="$1/release-packages/tree"
  unzip -q "$(package "$1")" -d "$tree"
  (cd "$tree" && find . -type f | sed 's|^\./||' | LC_ALL=C sort >../files &&
    cmake -E tar cf "$2" --format=zip --files-from=../files)
}
sorted_zip "$root/build-windows" "$dist/hofwelt-$version-windows-x86_64.zip"
sorted_zip "$root/build-web" "$dist/hofwelt-$version-web.zip"
prefix=$(bash "$root/tools/build-windows-deps.sh" | tail -n 1)
cp "$prefix"/share/source/openal-soft/* "$dist/"
(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "Release $version in $dist:"
cat "$dist/SHA256SUMS"
