# Cross-compiles for 64-bit Windows with MinGW-w64 on a Linux machine.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
#         -DHOFWELT_WINDOWS_PREFIX=<prefix made by tools/build-windows-deps.sh>
# Libraries are searched only in MinGW's own tree and in that prefix, never in the
# Linux system's, and every executable is linked statically, so it needs only the DLLs
# that come with Windows. Built programs run under Wine (tools/wine.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HOFWELT_MINGW_HOST x86_64-w64-mingw32)
# The posix thread model: the default win32 one has no std::thread.
set(CMAKE_C_COMPILER ${HOFWELT_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOFWELT_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${HOFWELT_MINGW_HOST}-windres)

if(NOT HOFWELT_WINDOWS_PREFIX AND DEFINED ENV{HOFWELT_WINDOWS_PREFIX})
  set(HOFWELT_WINDOWS_PREFIX "$ENV{HOFWELT_WINDOWS_PREFIX}")
endif()
set(HOFWELT_WINDOWS_PREFIX "${HOFWELT_WINDOWS_PREFIX}" CACHE PATH
  "Prefix holding the Windows builds of the game's libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HOFWELT_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HOFWELT_MINGW_HOST} ${HOFWELT_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives first: MinGW's tree also holds DLL import libraries (libz.dll.a).
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .dll.a)

# pkg-config must describe the Windows libraries, not the Linux ones.
set(ENV{PKG_CONFIG_LIBDIR} "${HOFWELT_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Assimp's CMake package names minizip without a path.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-static -static-libgcc -static-libstdc++ -L${HOFWELT_WINDOWS_PREFIX}/lib")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine.sh)
