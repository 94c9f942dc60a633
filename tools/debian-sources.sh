# Fetching and building libraries from Debian's source packages, shared by the scripts
# that build the game's libraries for another platform (tools/build-windows-deps.sh,
# tools/build-web-deps.sh): the libraries both take, at which version, and how each is
# built; each script adds what only its platform takes and its platform's options.
# Sourced, not run. The sourcing script sets:
#   deps_name   how its messages begin ("Windows dependencies")
#   cache       the folder it keeps its lists and prefixes in
#   build_dir   the folder, inside a library's source, that it configures into
#   jobs        how many compilers run at once
# and a cmake_configure (configure the source given into its build_dir, for the platform,
# with the options given); take_prefix_or_start_build then sets work (the build folder),
# stage (the prefix being built) and log.

# The source packages both builds take, with the version to build: Debian 12's. When a
# mirror no longer serves a version, the newest one it serves is taken instead, and the
# run says so.
shared_sources=(
  bullet=3.24+dfsg-2
  minizip=1.1-8+deb12u1
  assimp=5.2.5~ds0-1
  libpng1.6=1.6.39-2+deb12u5
  libjpeg-turbo=1:2.1.5-2
  freeimage=3.18.0+ds2-9+deb12u1
  libogg=1.3.5-3
  libvorbis=1.3.7-1
)

# The source package lists are the scripts' own, kept in the cache and refreshed on every
# run, so that the versions resolved are the ones the mirror serves today; the system's
# apt configuration stays as it is.
apt_dir="$cache/apt-sources"
apt_options=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")

refresh_source_lists() {
  local codename archive=http://deb.debian.org signed=/usr/share/keyrings/debian-archive-keyring.gpg
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
  # Debian 13 (trixie) too, for OpenAL Soft's archive, which the Windows build takes: the
  # mirror serves no complete source package of Debian 12's version.
  printf 'deb-src [signed-by=%s] %s main\n' \
    "$signed" "$archive/debian $codename" "$signed" "$archive/debian $codename-updates" \
    "$signed" "$archive/debian-security $codename-security" "$signed" "$archive/debian trixie" \
    >"$apt_dir/sources.list"
  if apt-get "${apt_options[@]}" update -q >"$apt_dir/update.log" 2>&1; then return; fi
  if ! apt-cache "${apt_options[@]}" showsrc --only-source glfw3 2>/dev/null | grep -q '^Version:'
  then
    echo "$deps_name: the source package lists cannot be fetched:" >&2
    tail -n 20 "$apt_dir/update.log" >&2
    exit 1
  fi
  echo "$deps_name: the source package lists were not refreshed; using the last ones" >&2
}

# Refreshes the lists; runs from other worktrees share them, one refreshes at a time.
refresh_source_lists_locked() {
  mkdir -p "$cache"
  (
    flock 8
    refresh_source_lists
  ) 8>"$apt_dir.lock"
}

# Prints the version of a source package that will be fetched: the pinned one while the
# lists serve it, else the newest they serve.
resolve_version() {
  local package=$1 pinned=$2 served newest="" version
  served=$(apt-cache "${apt_options[@]}" showsrc --only-source "$package" 2>/dev/null |
    sed -n 's/^Version: //p')
  if [ -z "$served" ]; then
    echo "$deps_name: no source of $package is served" >&2
    exit 1
  fi
  if grep -qxF "$pinned" <<<"$served"; then
    echo "$pinned"
    return
  fi
  for version in $served; do
    if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then newest=$version; fi
  done
  echo "$deps_name: $package $pinned is not served, taking $newest" >&2
  echo "$newest"
}

# Runs one step in a subshell that stops at its first failing command, with its output
# in the log; on failure shows the log's end.
step() {
  local name=$1 started=$SECONDS status=0
  shift
  set +e
  (
    set -e
    "$@"
  ) >>"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "$deps_name: $name failed; the end of its output:" >&2
    tail -n 60 "$log" >&2
    exit 1
  fi
  echo "$deps_name: $name done in $((SECONDS - started)) s" >&2
}

# Fetches and unpacks the given source packages (name=version) into the build folder.
fetch_source_packages() {
  cd "$work"
  local entry
  for entry in "$@"; do apt-get "${apt_options[@]}" source -q "$entry"; done
}

# Keeps the licence files of a source package built here: Debian's copyright file, which
# covers all of it, and the upstream texts at its top, or the ones named.
keep_source_licenses() {
  local name=$1 source=$2 target="$stage/share/licenses/$1"
  shift 2
  mkdir -p "$target"
  cp "$source/debian/copyright" "$target/copyright"
  if [ $# -eq 0 ]; then
    find "$source" -maxdepth 1 -type f \( -iname 'licen[cs]e*' -o -iname 'copying*' \) \
      -exec cp {} "$target/" \;
  else
    (cd "$source" && cp "$@" "$target/")
  fi
}

# Keeps the copyright file of the installed Debian package that holds the given file:
# runtimes and header-only libraries come built or copied from there.
keep_package_copyright() {
  local name=$1 file package
  file=$(realpath "$2")
  package=$(dpkg -S "$file" | head -n 1 | cut -d: -f1)
  mkdir -p "$stage/share/licenses/$name"
  cp -L "/usr/share/doc/$package/copyright" "$stage/share/licenses/$name/copyright"
}

# Configures with the given options, builds everything and installs it into the stage.
cmake_install() {
  cmake_configure "$@"
  cmake --build "$1/$build_dir" --parallel "$jobs"
  cmake --install "$1/$build_dir"
}

# Bullet's three core libraries, single precision, with the platform's options given,
# their headers under include/bullet and a pkg-config file that names them.
build_bullet() {
  local source
  source=$(echo "$work"/bullet-*/)
  cmake_configure "$source" \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF "$@"
  cmake --build "$source/$build_dir" --parallel "$jobs" \
    --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$stage/include/bullet"
  (cd "$source/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
    btBulletDynamicsCommon.h -name '*.h' -exec cp --parents {} "$stage/include/bullet/" \;)
  find "$source/$build_dir" -name 'lib*.a' -exec cp {} "$stage/lib/" \;
  cat >"$stage/lib/pkgconfig/bullet.pc" <<EOF
prefix=$stage
Name: bullet
Description: Bullet physics, single precision: collision and rigid-body dynamics
Version: 3.24
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
EOF
}

# Archives minizip's objects (name.o, compiled by the caller in minizip's source folder)
# with the given archiver, and installs them with each one's header, crypt.h and a
# pkg-config file.
install_minizip() {
  local archiver=$1
  shift
  "$archiver" rcs "$stage/lib/libminizip.a" "$@"
  mkdir -p "$stage/include/minizip"
  cp crypt.h "${@/%.o/.h}" "$stage/include/minizip/"
  cat >"$stage/lib/pkgconfig/minizip.pc" <<EOF
prefix=$stage
Name: minizip
Description: Minizip zip file manipulation library
Version: 1.1
Libs: -L\${prefix}/lib -lminizip -lz
Cflags: -I\${prefix}/include/minizip
EOF
}

# FreeImage's Debian source has its bundled codecs removed, and its own makefiles want
# them all; this builds its core with the PNG and JPEG plugins on the libraries built
# before it in the stage.
build_freeimage() {
  local source
  source=$(echo "$work"/freeimage-*/)
  # The codecs left out keep their places in the plugin list: a FREE_IMAGE_FORMAT is a
  # place in it.
  local plugins="$source/Source/FreeImage/Plugin.cpp"
  sed -i -E '/AddNode\(Init/{/Init(PNG|JPEG)\)/!s/AddNode\(Init[A-Z0-9]+/AddNode(InitLeftOut/}' "$plugins"
  sed -i '/^\/\/ Plugin System Initialization/i static const char* DLL_CALLCONV LeftOutFormat() { return "LEFT_OUT"; }\
static void DLL_CALLCONV InitLeftOut(Plugin* plugin, int) { plugin->format_proc = LeftOutFormat; }' "$plugins"
  cat >"$source/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(FreeImage LANGUAGES C CXX)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
file(GLOB sources Source/FreeImage/*.cpp Source/FreeImageToolkit/*.cpp Source/Metadata/*.cpp)
list(FILTER sources EXCLUDE REGEX
  "/(Plugin[A-Za-z0-9]+|J2KHelper|MNGHelper|PSDParser|TIFFLogLuv|XTIFF)\\.cpp$")
list(APPEND sources Source/FreeImage/PluginPNG.cpp Source/FreeImage/PluginJPEG.cpp)
add_library(freeimage STATIC ${sources})
target_include_directories(freeimage PRIVATE Source Source/Metadata Source/FreeImageToolkit)
target_compile_definitions(freeimage PRIVATE FREEIMAGE_LIB)
target_link_libraries(freeimage PRIVATE PNG::PNG JPEG::JPEG)
install(TARGETS freeimage ARCHIVE DESTINATION lib)
EOF
  cmake_install "$source"
  # The installed header declares the static library, as the game links it.
  { echo '#define FREEIMAGE_LIB'; cat "$source/Source/FreeImage.h"; } >"$stage/include/FreeImage.h"
}

# GLM is header-only: its headers, from Debian's package, with a CMake package file.
install_glm() {
  cp -r /usr/include/glm "$stage/include/"
  mkdir -p "$stage/lib/cmake/glm"
  cat >"$stage/lib/cmake/glm/glmConfig.cmake" <<'EOF'
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
EOF
}

# The prefix's files name the staging path; moves it to the final one and points them
# there, and records what it holds, which marks it complete.
finish_prefix() {
  local prefix=$1
  shift
  grep -rlIF "$stage" "$stage" | xargs -r sed -i "s|$stage|$prefix|g"
  rm -rf "$prefix"
  mv "$stage" "$prefix"
  printf '%s\n' "$@" >"$prefix/.complete"
}

# Prints the prefix and ends the script when it is complete. Otherwise waits for the one
# build of it that may run (builds of other keys go on), and when that build did not make
# it either, sets up a build folder named after `kind` that goes with the script's exit:
# work, stage and log, and flags that keep this machine's paths out of what is built.
take_prefix_or_start_build() {
  local kind=$1
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  exec 9>"$prefix.lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  work=$(mktemp -d "$cache/$kind-build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  stage="$work/prefix"
  mkdir -p "$stage/include" "$stage/lib/pkgconfig"
  log="$work/build.log"
  export CFLAGS="-ffile-prefix-map=$work/=" CXXFLAGS="-ffile-prefix-map=$work/="
}

# The static library alone, with the platform's options given.
build_libpng() {
  cmake_install "$work"/libpng1.6-*/ -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF "$@"
}

# The static library alone, without the TurboJPEG interface, with the platform's options
# given (its SIMD code above all).
build_libjpeg() {
  cmake_install "$work"/libjpeg-turbo-*/ -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF "$@"
}

build_libogg() {
  cmake_install "$work"/libogg-*/ -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

# Builds libvorbis, libvorbisfile and libvorbisenc, as the library builds by default; the
# game reads Vorbis and never encodes it.
build_libvorbis() {
  cmake_install "$work"/libvorbis-*/ -DOgg_DIR="$stage/lib/cmake/Ogg" -DBUILD_TESTING=OFF
}

# Assimp with the OBJ importer only, on the minizip and zlib of the prefix.
build_assimp() {
  local source
  source=$(echo "$work"/assimp-*/)
  # Debian links Assimp with its own Draco build; this one has no glTF importer.
  patch -d "$source" -R -p1 <"$source/debian/patches/use-system-libdraco.patch"
  mkdir -p "$stage/include/utf8cpp"
  cp -r /usr/include/utf8cpp/. "$stage/include/utf8cpp/"
  cmake_install "$source" -DCMAKE_CXX_FLAGS="$CXXFLAGS -I$stage/include/utf8cpp" \
    -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_OBJ_IMPORTER=ON \
    -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON \
    -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF \
    -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_BUILD_DRACO=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
    -DASSIMP_INSTALL_PDB=OFF -DASSIMP_BUILD_M3D_IMPORTER=OFF
}

# The licence texts of the libraries both builds take from Debian's sources and packages.
keep_shared_licenses() {
  keep_source_licenses bullet "$work"/bullet-*/
  keep_source_licenses minizip "$work"/minizip-*/
  keep_source_licenses assimp "$work"/assimp-*/
  keep_source_licenses libpng "$work"/libpng1.6-*/
  # libjpeg-turbo's own licence names the IJG's terms, which are in README.ijg.
  keep_source_licenses libjpeg-turbo "$work"/libjpeg-turbo-*/ LICENSE.md README.ijg
  # FreeImage is offered under the GPL or under its own licence; the game, being MIT
  # licensed, takes it under the FreeImage Public License.
  keep_source_licenses freeimage "$work"/freeimage-*/ license-fi.txt
  keep_source_licenses libogg "$work"/libogg-*/
  keep_source_licenses libvorbis "$work"/libvorbis-*/
  keep_package_copyright glm /usr/include/glm/glm.hpp
  keep_package_copyright utf8cpp /usr/include/utf8cpp/utf8.h
}
