#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Hofwelt needs to build, run and test.
# Only packages that are missing are installed, after refreshing the package lists.
# With --windows: the MinGW-w64 cross compilers, Wine and what the Windows build of the
# libraries needs (tools/build-windows-deps.sh) instead. With --release: what making and
# checking the release packages needs (tools/release.sh, tools/test-release.sh) instead.
# With --web: Emscripten, Chromium for the browser tests and what the web build of the
# libraries needs (tools/build-web-deps.sh) instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/shared.sh"

packages=(
  build-essential cmake pkg-config
  libglfw3-dev libglew-dev libglm-dev libassimp-dev libfreeimage-dev libbullet-dev
  libgl1-mesa-dri xvfb xauth x11-utils xdotool imagemagick
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libx11-dev libxdamage-dev clang libclang-rt-dev
  # Sound: OpenAL plays, vorbisfile decodes; the data generator encodes with vorbisenc,
  # and sox draws the sounds' spectrograms.
  libopenal-dev libvorbis-dev sox
  # The data generator draws the glyph atlas with FreeType from DejaVu Sans.
  libfreetype-dev fonts-dejavu-core
  # The driver checks: the reference GLSL compiler, zink (OpenGL on Vulkan) and a clock
  # held still for the pictures compared between drivers.
  glslang-tools mesa-vulkan-drivers faketime
  # The format check of the C++ sources (tools/check-format.sh).
  clang-format
)
if [ "${1:-}" = "--windows" ]; then
  packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    libz-mingw-w64-dev nasm libutfcpp-dev dpkg-dev wine wine64
    # What Wine's X11 and OpenGL drivers load at run time (recommended, not required).
    libgl1 libgl1-mesa-dri libxrandr2 libxrender1 libxi6 libxcursor1 libxcomposite1
    libxinerama1 libxxf86vm1 libfreetype6
  )
fi
if [ "${1:-}" = "--web" ]; then
  # Not Debian's npm: it conflicts with the Node.js that the machine comes with.
  packages=(emscripten chromium cmake pkg-config dpkg-dev libutfcpp-dev libglm-dev libopenal-dev)
fi
if [ "${1:-}" = "--release" ]; then
  packages=(dpkg-dev file lintian desktop-file-utils appstream zip unzip icoutils binutils
    devscripts libxml2-utils)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
