# The game's code in layers, one static library each. A layer may include the headers of,
# and link, only itself and the layers it names. The declaration is written to
# layers.txt in the build folder, where the include order test reads it, so the order
# is stated here once.
set_property(GLOBAL PROPERTY HOFWELT_LAYERS "")

# hofwelt_add_layer(<name> FILES <pattern>... [EXCLUDE <file>...] [USES <layer>...])
# makes the library hofwelt_<name> of the files the patterns (relative to the project)
# match, but the excluded ones.
function(hofwelt_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FILES;EXCLUDE;USES")
  list(TRANSFORM LAYER_FILES PREPEND ${PROJECT_SOURCE_DIR}/)
  file(GLOB files CONFIGURE_DEPENDS ${LAYER_FILES})
  list(TRANSFORM LAYER_EXCLUDE PREPEND ${PROJECT_SOURCE_DIR}/)
  if(LAYER_EXCLUDE)
    list(REMOVE_ITEM files ${LAYER_EXCLUDE})
  endif()

  add_library(hofwelt_${name} STATIC ${files})
  target_include_directories(hofwelt_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  list(TRANSFORM LAYER_USES PREPEND hofwelt_ OUTPUT_VARIABLE libraries)
  target_link_libraries(hofwelt_${name} PUBLIC hofwelt::dependencies ${libraries})
  hofwelt_enable_warnings(hofwelt_${name})

  list(TRANSFORM files REPLACE "^${PROJECT_SOURCE_DIR}/" "")
  string(REPLACE ";" " " fileText "${files}")
  string(REPLACE ";" " " usesText "${LAYER_USES}")
  set_property(GLOBAL APPEND PROPERTY HOFWELT_LAYERS "${name}|${usesText}|${fileText}")
endfunction()

# One line a layer, in the order declared: name|layers it uses|its files.
function(hofwelt_write_layers path)
  get_property(layers GLOBAL PROPERTY HOFWELT_LAYERS)
  string(REPLACE ";" "\n" text "${layers}")
  file(WRITE ${path} "${text}\n")
endfunction()
