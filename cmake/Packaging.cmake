# Where `cmake --install` puts the game, and the release packages CPack makes of that:
# on Windows one folder with hofwelt.exe beside its data, zipped; for the browser one
# folder with the page, the program and its data, zipped; on Linux the layout of a Debian
# game, packaged as a .deb. tools/release.sh makes all three.

set(HOFWELT_APP_ID org.hofwelt.Hofwelt)
set(HOFWELT_VENDOR "The Hofwelt developers")
set(HOFWELT_CONTACT "${HOFWELT_VENDOR} <developers@hofwelt.invalid>")
set(HOFWELT_SUMMARY "First-person game: find Mirla the cow on a hilly meadow")
set(HOFWELT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(HOFWELT_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)
# The glyph atlas is drawn from DejaVu Sans, whose licence goes with it: Debian's
# copyright file of fonts-dejavu-core beside the libraries' in the zips, its licence in
# the package's own copyright file in the .deb.
set(HOFWELT_FONT_LICENCE ${HOFWELT_PACKAGING_DIR}/licenses/dejavu-fonts/copyright)
# Installing and packaging take the game as built; they need not build the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The release date is the one of the newest entry of the changelog.
function(hofwelt_release_date out)
  file(STRINGS ${HOFWELT_PACKAGING_DIR}/debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " date "${trailer}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month 0${month})
  endif()
  if(CMAKE_MATCH_1 LESS 10)
    set(CMAKE_MATCH_1 0${CMAKE_MATCH_1})
  endif()
  set(${out} "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# OpenAL Soft, being LGPL, is the one library linked as a DLL: Windows looks for it
# beside the program, so it goes beside the game in the release and, in the build, beside
# the game and the test programs, which run from their build folders under Wine.
function(hofwelt_openal_dll_beside_programs)
  set(dll ${HOFWELT_WINDOWS_PREFIX}/bin/OpenAL32.dll)
  set(folders ${PROJECT_BINARY_DIR})
  if(HOFWELT_BUILD_TESTS)
    list(APPEND folders ${PROJECT_BINARY_DIR}/tests)
  endif()
  set(copies)
  set(commands)
  foreach(folder ${folders})
    list(APPEND copies ${folder}/OpenAL32.dll)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${folder}/OpenAL32.dll)
  endforeach()
  add_custom_command(OUTPUT ${copies} ${commands} DEPENDS ${dll} VERBATIM)
  add_custom_target(hofwelt_openal_dll DEPENDS ${copies})
  add_dependencies(hofwelt hofwelt_openal_dll)
  install(FILES ${dll} DESTINATION ${HOFWELT_BINARY_DESTINATION})
endfunction()

if(WIN32)
  # A double-click starts the game in the folder that holds it, so its data sits beside it.
  set(HOFWELT_BINARY_DESTINATION .)
  set(HOFWELT_DATA_DESTINATION .)
  set(HOFWELT_DOC_DESTINATION .)

  configure_file(${HOFWELT_PACKAGING_DIR}/hofwelt.manifest.in
    ${HOFWELT_GENERATED_DIR}/hofwelt.manifest @ONLY)
  configure_file(${HOFWELT_PACKAGING_DIR}/hofwelt.rc.in ${HOFWELT_GENERATED_DIR}/hofwelt.rc @ONLY)
  enable_language(RC)
  target_sources(hofwelt PRIVATE ${HOFWELT_GENERATED_DIR}/hofwelt.rc)
  set_source_files_properties(${HOFWELT_GENERATED_DIR}/hofwelt.rc
    PROPERTIES OBJECT_DEPENDS ${HOFWELT_GENERATED_DIR}/hofwelt.manifest)

  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${HOFWELT_FONT_LICENCE} DESTINATION licenses/dejavu-fonts)
  # The exe is linked statically: the notices of every library in it go with it.
  if(HOFWELT_WINDOWS_PREFIX)
    install(DIRECTORY ${HOFWELT_WINDOWS_PREFIX}/share/licenses/ DESTINATION licenses)
    hofwelt_openal_dll_beside_programs()
  endif()
elseif(EMSCRIPTEN)
  # The folder is the site: the page fetches its data from data/ beside it.
  set(HOFWELT_BINARY_DESTINATION .)
  set(HOFWELT_DATA_DESTINATION data)
  set(HOFWELT_DOC_DESTINATION .)
  set(HOFWELT_GUIDE ${HOFWELT_PACKAGING_DIR}/web/README.txt)

  install(FILES ${HOFWELT_PAGE_DIR}/hofwelt.wasm ${HOFWELT_PAGE_DIR}/index.html
    ${HOFWELT_PAGE_DIR}/runtime.js ${HOFWELT_PAGE_DIR}/page.js ${HOFWELT_PAGE_DIR}/hofwelt.png
    ${HOFWELT_PAGE_DIR}/imageWorker.js ${HOFWELT_PAGE_DIR}/hofwelt-images.js
    ${HOFWELT_PAGE_DIR}/hofwelt-images.wasm
    DESTINATION .)
  install(FILES ${HOFWELT_PAGE_DIR}/data/files.txt DESTINATION data)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${HOFWELT_FONT_LICENCE} DESTINATION licenses/dejavu-fonts)
  # The program holds the libraries it is built with, Emscripten's runtime among them.
  if(HOFWELT_WEB_PREFIX)
    install(DIRECTORY ${HOFWELT_WEB_PREFIX}/share/licenses/ DESTINATION licenses)
  endif()
else()
  set(HOFWELT_BINARY_DESTINATION lib/games/hofwelt)
  set(HOFWELT_DATA_DESTINATION share/games/hofwelt)
  set(HOFWELT_DOC_DESTINATION share/doc/hofwelt)
  set(HOFWELT_PREFIX_FROM_LAUNCHER ..)
  hofwelt_release_date(HOFWELT_RELEASE_DATE)

  configure_file(${HOFWELT_PACKAGING_DIR}/hofwelt.sh.in ${HOFWELT_GENERATED_DIR}/hofwelt @ONLY)
  configure_file(${HOFWELT_PACKAGING_DIR}/hofwelt.metainfo.xml.in
    ${HOFWELT_GENERATED_DIR}/${HOFWELT_APP_ID}.metainfo.xml @ONLY)
  # Debian wants its manual page and changelog compressed, without a time stamp.
  foreach(file hofwelt.6 debian/changelog)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${HOFWELT_GENERATED_DIR}/${name}.gz
      COMMAND gzip -9nc ${HOFWELT_PACKAGING_DIR}/${file} > ${HOFWELT_GENERATED_DIR}/${name}.gz
      DEPENDS ${HOFWELT_PACKAGING_DIR}/${file} VERBATIM)
    list(APPEND HOFWELT_COMPRESSED ${HOFWELT_GENERATED_DIR}/${name}.gz)
  endforeach()
  add_custom_target(hofwelt_packaging_files ALL DEPENDS ${HOFWELT_COMPRESSED})

  install(PROGRAMS ${HOFWELT_GENERATED_DIR}/hofwelt DESTINATION games)
  install(FILES ${HOFWELT_PACKAGING_DIR}/hofwelt.desktop DESTINATION share/applications
    RENAME ${HOFWELT_APP_ID}.desktop)
  install(FILES ${HOFWELT_PACKAGING_DIR}/hofwelt.png
    DESTINATION share/icons/hicolor/256x256/apps)
  install(FILES ${HOFWELT_GENERATED_DIR}/${HOFWELT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${HOFWELT_GENERATED_DIR}/hofwelt.6.gz DESTINATION share/man/man6)
  install(FILES ${HOFWELT_PACKAGING_DIR}/debian/copyright ${HOFWELT_GENERATED_DIR}/changelog.gz
    DESTINATION ${HOFWELT_DOC_DESTINATION})
endif()

install(TARGETS hofwelt RUNTIME DESTINATION ${HOFWELT_BINARY_DESTINATION})
install(DIRECTORY data/ DESTINATION ${HOFWELT_DATA_DESTINATION})
if(NOT HOFWELT_GUIDE)
  set(HOFWELT_GUIDE ${HOFWELT_PACKAGING_DIR}/README.txt)
endif()
configure_file(${HOFWELT_GUIDE} ${HOFWELT_GENERATED_DIR}/README.txt @ONLY)
install(FILES ${HOFWELT_GENERATED_DIR}/README.txt DESTINATION ${HOFWELT_DOC_DESTINATION})

set(CPACK_PACKAGE_NAME hofwelt)
set(CPACK_PACKAGE_VENDOR "${HOFWELT_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${HOFWELT_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${HOFWELT_SUMMARY}")
# A page's program is JavaScript and WebAssembly, which no strip tool takes; it is built
# without its debugging information anyway.
if(NOT EMSCRIPTEN)
  set(CPACK_STRIP_FILES ON)
endif()
# The zip's one top folder, hofwelt-<version>/, is named after the package file;
# tools/release.sh gives the zip its full name.
set(CPACK_PACKAGE_FILE_NAME hofwelt-${PROJECT_VERSION})
if(WIN32 OR EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # CPack puts the summary above this as the synopsis.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small first-person 3D game. You are a farmer on a hilly meadow under a
wide sky and a bright sun, looking for your cow Mirla, who wanders about on
her own. Walk up to her and touch her to win. Your water hose punches
transparent holes into the meadow and makes Mirla fade from sight.
.
It needs a graphics driver with OpenGL 3.3.")
endif()
include(CPack)
