#!/usr/bin/env bash
# Builds the game's libraries for the browser build, as static WebAssembly libraries made
# with Debian's Emscripten (emcc) from Debian's source packages, in a prefix outside the
# repository, and prints the prefix as its last line. The prefix is named after a hash of
# the source versions fetched (the pinned ones, or the newest the mirror serves where a
# pinned one is gone), of this script and of emcc's version, so a second run finds it once
# it has refreshed its package lists. Only what the game uses is built, without threads:
# zlib (Debian's, not Emscripten's port), Bullet's three core libraries, Assimp with the
# OBJ importer only on minizip, libpng, libjpeg-turbo without SIMD, FreeImage with the PNG
# and JPEG plugins only, libogg and libvorbis; GLM's headers are copied in. GLFW and OpenAL
# are Emscripten's own (-sUSE_GLFW=3, -lopenal) and are not built here; the headers of
# OpenAL Soft, which the game's sound is written against (its extensions' names among
# them), are copied in from Debian's libopenal-dev and declare Emscripten's functions. Beside them, in
# share/licenses/, the licence texts of everything the page takes in, Emscripten's runtime
# (its JavaScript libraries, musl, libc++, libc++abi, compiler-rt) included.
#
# The game's toolchain file, cmake/Web.cmake, takes the prefix (HOFWELT_WEB_PREFIX): it
# admits it to Emscripten's search of its sysroot (CMAKE_FIND_ROOT_PATH), keeps pkg-config
# to its .pc files (PKG_CONFIG_LIBDIR; otherwise they would name the Linux libraries) and
# links with -L<prefix>/lib, since Assimp's CMake package names minizip and zlib without a
# path. Node.js runs what CMake runs while configuring the libraries (cmake_configure).
# Usage: tools/build-web-deps.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/tools/install-deps.sh" --web >&2
# emcc runs on Node.js with Debian's modules (acorn), which the installed Node.js does not
# look for by itself.
export NODE_PATH=/usr/share/nodejs

deps_name="Web dependencies"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/hofwelt"
build_dir=build-web
jobs=2
source "$root/tools/debian-sources.sh"

# What the browser build takes beside the libraries both builds take: zlib, Debian 12's.
sources=(zlib=1:1.2.13.dfsg-1 "${shared_sources[@]}")

refresh_source_lists_locked
fetched=()
for entry in "${sources[@]}"; do
  fetched+=("${entry%%=*}=$(resolve_version "${entry%%=*}" "${entry#*=}")")
done

# The prefix is keyed by the versions fetched, not only by the ones pinned: a version the
# mirror serves in place of a pinned one builds a prefix of its own. emcc's version is its
# first line, taken with sed: head would close the pipe on emcc, which then fails.
emcc_version=$(emcc --version | sed -n 1p)
key=$( (cat "${BASH_SOURCE[0]}" "$root/tools/debian-sources.sh"; echo "$emcc_version"
  printf '%s\n' "${fetched[@]}") | sha256sum | cut -c1-16)
prefix="$cache/web-$key"
take_prefix_or_start_build web
# pkg-config must describe the libraries built here, not the Linux ones.
export PKG_CONFIG_LIBDIR="$stage/lib/pkgconfig" PKG_CONFIG_PATH=""

fetch_sources() {
  fetch_source_packages "${fetched[@]}"
}

# CMake runs its checks' programs (try_run; Emscripten's check_type_size is one) under
# Node.js, without the fetch() of Node.js 18 and later: emcc 3.1.6's JavaScript would take
# it to load the .wasm file as a URL, and fail. emcmake's own choice instead adds an option
# for Node.js 16's threads, which Node.js 20 refuses. A check whose program fails to run
# takes the failure's exit code for its answer, without saying so (libogg then finds no
# 16-bit type, and libjpeg-turbo a size_t of 7 bytes).
cmake_configure() {
  local source=$1
  shift
  emcmake cmake -S "$source" -B "$source/$build_dir" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@"
}

# zlib's own configure script, with the static library alone: its CMake build makes a
# shared one too, under the same name.
build_zlib() {
  cd "$work"/zlib-*/
  CFLAGS="-O2 $CFLAGS" emconfigure ./configure --static --prefix="$stage"
  emmake make -j"$jobs" install
}

# Without iowin32, which is Windows' file access.
build_minizip() {
  cd "$work"/minizip-*/
  local object objects=()
  for object in ioapi unzip zip mztools; do
    emcc -O2 $CFLAGS -I"$stage/include" -c "$object.c" -o "$object.o"
    objects+=("$object.o")
  done
  install_minizip emar "${objects[@]}"
}

# Emscripten's runtime goes into the page: its JavaScript libraries (GLFW, OpenAL, the
# rest), musl, libc++, libc++abi and compiler-rt. Debian's copyright file of the package
# covers them all; beside it, musl's own copyright file, the lists of LLVM's authors it
# names as the holders of libc++, libc++abi and compiler-rt, and the text of the Apache
# License 2.0 it names for those without holding it.
keep_emscripten_licenses() {
  local system=/usr/share/emscripten/system/lib target="$stage/share/licenses/emscripten"
  keep_package_copyright emscripten /usr/share/emscripten/emcc.py
  cp "$system/libc/musl/COPYRIGHT" "$target/COPYRIGHT-musl"
  cp "$system/libcxx/CREDITS.TXT" "$target/CREDITS-libcxx.txt"
  cp "$system/libcxxabi/CREDITS.TXT" "$target/CREDITS-libcxxabi.txt"
  cp "$system/compiler-rt/CREDITS.TXT" "$target/CREDITS-compiler-rt.txt"
  cp /usr/share/common-licenses/Apache-2.0 "$target/Apache-2.0"
}

# Emscripten's own AL headers lack the extensions' names (alext.h, efx.h), which the game
# asks the library about at run time.
install_openal_headers() {
  mkdir -p "$stage/include/AL"
  cp /usr/include/AL/al.h /usr/include/AL/alc.h /usr/include/AL/alext.h /usr/include/AL/efx.h \
    "$stage/include/AL/"
}

keep_licenses() {
  keep_shared_licenses
  keep_source_licenses zlib "$work"/zlib-*/
  keep_package_copyright openal-soft-headers /usr/include/AL/alext.h
  keep_emscripten_licenses
}

started=$SECONDS
step "fetching the source packages" fetch_sources
step "licence texts" keep_licenses
step "zlib" build_zlib
step "libogg" build_libogg
step "libvorbis" build_libvorbis
step "Bullet" build_bullet -DBULLET2_MULTITHREADING=OFF
step "minizip" build_minizip
step "Assimp" build_assimp
# libpng's and libjpeg-turbo's SIMD code is x86 and Arm code, which WebAssembly has not.
step "libpng" build_libpng -DPNG_HARDWARE_OPTIMIZATIONS=OFF
step "libjpeg-turbo" build_libjpeg -DWITH_SIMD=OFF
step "FreeImage" build_freeimage
step "GLM" install_glm
step "OpenAL Soft's headers" install_openal_headers
echo "Web dependencies: all built in $((SECONDS - started)) s" >&2

finish_prefix "$prefix" "${fetched[@]}" "emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
echo "$prefix"
