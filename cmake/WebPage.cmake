# The browser build: the game becomes hofwelt.js and hofwelt.wasm in build-web/page/,
# beside its image decoder, the page (app/web/) and a copy of the data tree, which the
# page fetches file by file before the game starts. Any static web server serves that folder.

set(HOFWELT_PAGE_DIR ${PROJECT_BINARY_DIR}/page)
set(HOFWELT_WEB_SOURCE_DIR ${PROJECT_SOURCE_DIR}/app/web)

set_target_properties(hofwelt PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${HOFWELT_PAGE_DIR}
  # emcc's linker runs JavaScript tools that find their modules there with Debian's Node.js.
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# No threads (a static host sends no cross-origin isolation headers); the memory grows
# with what the game loads; the page writes the data files into the game's file system
# before main and learns of the game's end through its exit (EXIT_RUNTIME).
target_link_options(hofwelt PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']")

# The page's image decoder, which the page runs in its workers (app/web/imageWorker.js):
# hofwelt-images.js and hofwelt-images.wasm beside the game, made of the game's own image
# reader. A module the worker instantiates from the page's compilation, exporting its
# functions and the heap's allocator.
add_executable(hofwelt_images app/web/image_decoder_main.cpp)
target_link_libraries(hofwelt_images PRIVATE hofwelt_render)
hofwelt_enable_warnings(hofwelt_images)
set_target_properties(hofwelt_images PROPERTIES OUTPUT_NAME hofwelt-images SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${HOFWELT_PAGE_DIR}
  RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
target_link_options(hofwelt_images PRIVATE --no-entry -sMODULARIZE=1
  -sEXPORT_NAME=createImageDecoder -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=['_malloc','_free']")
add_dependencies(hofwelt hofwelt_images)

# The data files, listed for the page to fetch; the list is made again when a file is
# added or removed. The largest come first: the page fetches them in the list's order, a
# few at a time, and the largest take longest to arrive and to decode.
file(GLOB_RECURSE HOFWELT_DATA_FILES RELATIVE ${PROJECT_SOURCE_DIR}/data CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/*)
set(HOFWELT_SIZED_DATA_FILES)
foreach(file ${HOFWELT_DATA_FILES})
  file(SIZE ${PROJECT_SOURCE_DIR}/data/${file} size)
  string(LENGTH "${size}" digits)
  math(EXPR zeros "12 - ${digits}")
  string(REPEAT 0 ${zeros} padding)
  list(APPEND HOFWELT_SIZED_DATA_FILES "${padding}${size} ${file}")
endforeach()
list(SORT HOFWELT_SIZED_DATA_FILES ORDER DESCENDING)
list(TRANSFORM HOFWELT_SIZED_DATA_FILES REPLACE "^[0-9]+ " "" OUTPUT_VARIABLE HOFWELT_DATA_LIST)
list(JOIN HOFWELT_DATA_LIST "\n" HOFWELT_DATA_LIST)
file(WRITE ${PROJECT_BINARY_DIR}/files.txt "${HOFWELT_DATA_LIST}\n")

set(HOFWELT_PAGE_FILES index.html runtime.js page.js imageWorker.js)
set(HOFWELT_PAGE_OUTPUTS)
foreach(file ${HOFWELT_PAGE_FILES})
  list(APPEND HOFWELT_PAGE_OUTPUTS ${HOFWELT_PAGE_DIR}/${file})
  add_custom_command(OUTPUT ${HOFWELT_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${HOFWELT_WEB_SOURCE_DIR}/${file} ${HOFWELT_PAGE_DIR}/${file}
    DEPENDS ${HOFWELT_WEB_SOURCE_DIR}/${file} VERBATIM)
endforeach()
foreach(file ${HOFWELT_DATA_FILES})
  list(APPEND HOFWELT_PAGE_OUTPUTS ${HOFWELT_PAGE_DIR}/data/${file})
  add_custom_command(OUTPUT ${HOFWELT_PAGE_DIR}/data/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/${file}
      ${HOFWELT_PAGE_DIR}/data/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/${file} VERBATIM)
endforeach()
# Mirla's head, the desktop's icon, as the page's.
add_custom_command(OUTPUT ${HOFWELT_PAGE_DIR}/hofwelt.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/hofwelt.png
    ${HOFWELT_PAGE_DIR}/hofwelt.png
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/hofwelt.png VERBATIM)
list(APPEND HOFWELT_PAGE_OUTPUTS ${HOFWELT_PAGE_DIR}/hofwelt.png)
add_custom_command(OUTPUT ${HOFWELT_PAGE_DIR}/data/files.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/files.txt ${HOFWELT_PAGE_DIR}/data/files.txt
  DEPENDS ${PROJECT_BINARY_DIR}/files.txt VERBATIM)
list(APPEND HOFWELT_PAGE_OUTPUTS ${HOFWELT_PAGE_DIR}/data/files.txt)
add_custom_target(hofwelt_page_files DEPENDS ${HOFWELT_PAGE_OUTPUTS})
add_dependencies(hofwelt hofwelt_page_files)
