#!/usr/bin/env bash
# Builds the game's libraries for 64-bit Windows with MinGW-w64, from Debian's source
# packages, as static libraries in a prefix outside the repository, and prints the
# prefix as its last line. The prefix is named after a hash of the source versions
# fetched (the pinned ones, or the newest the mirror serves where a pinned one is gone),
# of this script and of the toolchain file, so a second run finds it once it has
# refreshed its package lists. Only what the game uses is built: Assimp with the OBJ
# importer only, FreeImage with the PNG and JPEG plugins only, Bullet's three core
# libraries, libogg and libvorbis. OpenAL Soft alone is a DLL (OpenAL32.dll, in bin/):
# it is LGPL-2.1, so the game links it dynamically, and the source archive it was built
# from is kept in share/source/ for a release to offer. Beside them, in share/licenses/, the licence
# texts of everything the game takes in, for a release to ship.
# Usage: tools/build-windows-deps.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain="$root/cmake/MinGW-w64.cmake"
host=x86_64-w64-mingw32

bash "$root/tools/install-deps.sh" --windows >&2

deps_name="Windows dependencies"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/hofwelt"
build_dir=build-mingw
jobs=2
source "$root/tools/shared.sh"
source "$root/tools/debian-sources.sh"

# What the Windows build takes beside the libraries both builds take: GLFW and GLEW, at
# Debian 12's versions. OpenAL Soft comes from Debian 13 (trixie): the mirror serves no
# complete source package of Debian 12's version. Only its upstream archive is fetched,
# and built as it is, so that archive alone is the whole source of the DLL.
sources=(glfw3=3.3.8-1 glew=2.2.0-4 "${shared_sources[@]}")
openal_version=1:1.24.2-1

refresh_source_lists_locked
fetched=()
for entry in "${sources[@]}" "openal-soft=$openal_version"; do
  fetched+=("${entry%%=*}=$(resolve_version "${entry%%=*}" "${entry#*=}")")
done

# The prefix is keyed by the versions fetched, not only by the ones pinned: a version the
# mirror serves in place of a pinned one builds a prefix of its own.
key=$( (cat "${BASH_SOURCE[0]}" "$root/tools/debian-sources.sh" "$toolchain"; printf '%s\n' "${fetched[@]}"
  dpkg-query -W googletest 2>/dev/null || true) | sha256sum | cut -c1-16)
prefix="$cache/mingw-$key"
take_prefix_or_start_build mingw

fetch_sources() {
  local entry packages=()
  for entry in "${fetched[@]}"; do
    if [ "${entry%%=*}" != openal-soft ]; then packages+=("$entry"); fi
  done
  fetch_source_packages "${packages[@]}"
}

# Only OpenAL Soft's upstream archive is fetched, not Debian's packaging of it.
fetch_openal_source() {
  mkdir -p "$work/openal-source"
  cd "$work/openal-source"
  apt-get "${apt_options[@]}" source -q --tar-only --download-only "${fetched[-1]}"
  tar -xf openal-soft_*.orig.tar.* -C "$work"
  mkdir -p "$stage/share/source/openal-soft"
  cp openal-soft_*.orig.tar.* "$stage/share/source/openal-soft/"
}

cmake_configure() {
  local source=$1
  shift
  cmake -S "$source" -B "$source/$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DHOFWELT_WINDOWS_PREFIX="$stage" -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
}

build_glfw() {
  cmake_install "$work"/glfw3-*/ -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF \
    -DGLFW_BUILD_DOCS=OFF
}

build_glew() {
  cd "$work"/glew-*/
  make SYSTEM=linux-mingw64 CC="$host-gcc-posix $CFLAGS" -j"$jobs" glew.lib.static
  mkdir -p "$stage/include/GL" "$stage/lib/cmake/GLEW"
  cp include/GL/glew.h include/GL/wglew.h "$stage/include/GL/"
  cp lib/libglew32.a "$stage/lib/libglew32s.a"
  # CMake's FindGLEW looks for MSVC's file names only; it takes this package first.
  cat >"$stage/lib/cmake/GLEW/GLEWConfig.cmake" <<'EOF'
set(GLEW_VERSION 2.2.0)
if(NOT TARGET GLEW::GLEW)
  get_filename_component(_glew_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  add_library(GLEW::GLEW STATIC IMPORTED)
  set_target_properties(GLEW::GLEW PROPERTIES
    IMPORTED_CONFIGURATIONS RELEASE
    IMPORTED_LOCATION_RELEASE "${_glew_prefix}/lib/libglew32s.a"
    IMPORTED_LINK_INTERFACE_LIBRARIES_RELEASE opengl32
    INTERFACE_INCLUDE_DIRECTORIES "${_glew_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS GLEW_STATIC)
  unset(_glew_prefix)
endif()
EOF
}

build_minizip() {
  cd "$work"/minizip-*/
  local object objects=()
  for object in ioapi unzip zip mztools iowin32; do
    "$host-gcc-posix" -O2 $CFLAGS -c "$object.c" -o "$object.o"
    objects+=("$object.o")
  done
  install_minizip "$host-ar" "${objects[@]}"
}

# OpenAL Soft as OpenAL32.dll with Windows' own outputs (WASAPI, DirectSound, WinMM) and
# the wave writer, which records the mix to a file for the tests. The DLL takes the
# compiler's runtime in statically, so that it needs only what comes with Windows.
build_openal() {
  cmake_install "$(echo "$work"/openal-soft-*/)" -DLIBTYPE=SHARED \
    -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
    -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
    -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
    -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_UPDATE_BUILD_VERSION=OFF -DALSOFT_BUILD_IMPORT_LIB=OFF \
    -DALSOFT_REQUIRE_WASAPI=ON -DALSOFT_REQUIRE_DSOUND=ON -DALSOFT_REQUIRE_WINMM=ON \
    -DALSOFT_BACKEND_WAVE=ON -DALSOFT_BACKEND_PIPEWIRE=OFF -DALSOFT_BACKEND_PULSEAUDIO=OFF \
    -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF -DALSOFT_BACKEND_SDL2=OFF \
    -DALSOFT_BACKEND_SDL3=OFF -DALSOFT_BACKEND_OTHERIO=OFF \
    -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON
  if compiler_runtime_imports "$stage/bin/OpenAL32.dll"; then
    echo "OpenAL32.dll needs the compiler's runtime DLLs" >&2
    return 1
  fi
}

build_glm_and_gtest() {
  install_glm
  cp -r /usr/src/googletest "$work/googletest"
  cmake_install "$work/googletest" -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
}

# OpenAL Soft's archive has no Debian copyright file: its LGPL text, and the licences of
# the code it carries inside (pffft, fmt, BSD-licensed parts).
keep_openal_licenses() {
  local source target="$stage/share/licenses/openal-soft"
  source=$(echo "$work"/openal-soft-*/)
  mkdir -p "$target"
  cp "$source/COPYING" "$source/BSD-3Clause" "$source/LICENSE-pffft" "$target/"
  cp "$source"/fmt-*/LICENSE "$target/LICENSE-fmt"
}

keep_licenses() {
  keep_shared_licenses
  keep_source_licenses glfw "$work"/glfw3-*/
  keep_source_licenses glew "$work"/glew-*/
  keep_openal_licenses
  keep_package_copyright zlib "/usr/$host/lib/libz.a"
  keep_package_copyright mingw-w64-runtime "/usr/$host/lib/libmingwex.a"
  keep_package_copyright winpthreads "/usr/$host/lib/libwinpthread.a"
  keep_package_copyright gcc-runtime "$("$host-g++-posix" -print-file-name=libstdc++.a)"
}

started=$SECONDS
step "fetching the source packages" fetch_sources
step "fetching OpenAL Soft's source" fetch_openal_source
step "licence texts" keep_licenses
step "OpenAL Soft" build_openal
step "libogg" build_libogg
step "libvorbis" build_libvorbis
step "GLFW" build_glfw
step "GLEW" build_glew
# One of Debian's patches to Bullet looks for OpenGL headers even when nothing draws.
step "Bullet" build_bullet -DOPENGL_INCLUDE_DIR="/usr/$host/include"
step "minizip" build_minizip
step "Assimp" build_assimp
step "libpng" build_libpng
step "libjpeg-turbo" build_libjpeg -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
step "FreeImage" build_freeimage
step "GLM and GoogleTest" build_glm_and_gtest
echo "Windows dependencies: all built in $((SECONDS - started)) s" >&2

finish_prefix "$prefix" "${fetched[@]}"
echo "$prefix"
