# Turns a list of end-to-end cases (CASES, one CTest name a line, # starts a comment) into
# a ctest -R pattern that selects exactly them, and prints it. A line ending in * names
# every test whose name starts with the rest of it (the cases of a parameterised test).
# Fails, naming the line, when a line names no test of the build in BUILD_DIR: a renamed
# test would otherwise drop out of the run that selects by the list without a word.
# Usage: cmake -DCASES=list.txt -DBUILD_DIR=build -P case_pattern.cmake
cmake_minimum_required(VERSION 3.16)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} -N
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ctest cannot list the tests of ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" entries "${listing}")
set(tests "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${entry}")
  list(APPEND tests "${name}")
endforeach()

file(STRINGS ${CASES} lines)
set(alternatives "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "\\*$" "" prefix "${line}")
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" escaped "${prefix}")
  if(prefix STREQUAL line)
    if(NOT line IN_LIST tests)
      message(FATAL_ERROR "${CASES}: no test is named ${line}")
    endif()
  else()
    set(matching ${tests})
    list(FILTER matching INCLUDE REGEX "^${escaped}")
    if(NOT matching)
      message(FATAL_ERROR "${CASES}: no test's name starts with ${prefix}")
    endif()
    string(APPEND escaped ".*")
  endif()
  list(APPEND alternatives "${escaped}")
endforeach()
list(JOIN alternatives "|" pattern)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "^(${pattern})$")
