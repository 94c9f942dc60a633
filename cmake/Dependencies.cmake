# Finds the libraries the game uses and gathers them in one interface target.
# On Debian they come from the -dev packages; on Windows from vcpkg (see vcpkg.json); for
# the MinGW-w64 cross build from tools/build-windows-deps.sh, whose pkg-config files name
# the Windows libraries; for the browser from tools/build-web-deps.sh, but for GLFW,
# OpenGL (WebGL 2) and OpenAL, which are Emscripten's own.

if(NOT EMSCRIPTEN)
  find_package(OpenGL REQUIRED)
  find_package(glfw3 3.3 REQUIRED)
  find_package(GLEW REQUIRED)
  # OpenAL Soft: Debian's libopenal-dev; for Windows its OpenAL32.dll, linked dynamically.
  find_package(OpenAL REQUIRED)
endif()
find_package(glm REQUIRED)
find_package(assimp REQUIRED)

# FreeImage ships neither a CMake nor a pkg-config file.
find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(FREEIMAGE_LIBRARY NAMES freeimage FreeImage REQUIRED)
# The MinGW and web builds of FreeImage are static archives: its codecs' libraries come
# after it.
if((WIN32 OR EMSCRIPTEN) AND FREEIMAGE_LIBRARY MATCHES "\\.a$")
  set(ZLIB_USE_STATIC_LIBS ON)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  list(APPEND FREEIMAGE_LIBRARY PNG::PNG JPEG::JPEG)
endif()

# Bullet in single precision: Debian's pkg-config file names the float libraries,
# while its CMake package config may pick the double-precision build.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)
endif()

# The sounds are Ogg Vorbis, read through vorbisfile. Its libraries are named one by
# one, so that a static build links vorbis and ogg after it too.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)

add_library(hofwelt_dependencies INTERFACE)
add_library(hofwelt::dependencies ALIAS hofwelt_dependencies)

if(TARGET PkgConfig::BULLET)
  target_link_libraries(hofwelt_dependencies INTERFACE PkgConfig::BULLET)
else()
  find_package(Bullet CONFIG REQUIRED)
  target_include_directories(hofwelt_dependencies INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(hofwelt_dependencies INTERFACE ${BULLET_LIBRARIES})
endif()

if(TARGET glm::glm)
  set(HOFWELT_GLM glm::glm)
else()
  set(HOFWELT_GLM glm)
endif()

target_include_directories(hofwelt_dependencies INTERFACE ${FREEIMAGE_INCLUDE_DIR})
target_link_libraries(hofwelt_dependencies INTERFACE
  ${HOFWELT_GLM} assimp::assimp ${FREEIMAGE_LIBRARY} PkgConfig::VORBISFILE)
if(EMSCRIPTEN)
  # WebGL 2 only: the renderer needs what WebGL 1 lacks (instancing, samplers, depth
  # textures, blits).
  target_link_options(hofwelt_dependencies INTERFACE
    -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal)
else()
  # FindOpenAL names the folder of al.h itself; the code includes <AL/al.h>.
  get_filename_component(HOFWELT_OPENAL_INCLUDE_PARENT "${OPENAL_INCLUDE_DIR}" DIRECTORY)
  target_include_directories(hofwelt_dependencies INTERFACE ${HOFWELT_OPENAL_INCLUDE_PARENT})
  target_link_libraries(hofwelt_dependencies INTERFACE
    glfw GLEW::GLEW OpenGL::GL ${OPENAL_LIBRARY})
endif()
target_compile_definitions(hofwelt_dependencies INTERFACE GLM_FORCE_CTOR_INIT)
