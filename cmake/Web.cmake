# Builds the game for the browser with Debian's Emscripten (WebAssembly, WebGL 2 and Web
# Audio through Emscripten's GLFW and OpenAL).
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/Web.cmake \
#         -DHOFWELT_WEB_PREFIX=<prefix made by tools/build-web-deps.sh>
# Libraries are searched only in Emscripten's own tree and in that prefix, never in the
# Linux system's. emcc needs NODE_PATH=/usr/share/nodejs to find its modules with
# Debian's Node.js; tools/build-web.sh sets it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT HOFWELT_WEB_PREFIX AND DEFINED ENV{HOFWELT_WEB_PREFIX})
  set(HOFWELT_WEB_PREFIX "$ENV{HOFWELT_WEB_PREFIX}")
endif()
set(HOFWELT_WEB_PREFIX "${HOFWELT_WEB_PREFIX}" CACHE PATH
  "Prefix holding the WebAssembly builds of the game's libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HOFWELT_WEB_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH ${HOFWELT_WEB_PREFIX})

# Assimp's CMake package names minizip and zlib without a path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${HOFWELT_WEB_PREFIX}/lib")

# pkg-config must describe the WebAssembly libraries, not the Linux ones.
set(ENV{PKG_CONFIG_LIBDIR} "${HOFWELT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
