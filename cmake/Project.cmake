# Helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, so that a new
# folder needs no edit of its parent.
function(add_present_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Precompiled headers cost about 80 MB a target on disk; they pay off on a cold build (CI), not in
# a working tree that ccache already serves. Off by default: a sanitized tree with them outgrew the
# disk of a CI machine.
# A compiler cache shared between working trees (CCACHE_BASEDIR set) serves them better, and
# keeps a tree's disk to a third.
function(project_precompile target)
  if(NOT PRECOMPILE_HEADERS OR DEFINED ENV{CCACHE_BASEDIR})
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QString> <QByteArray> <QList> <QHash> <QMap> <QVariant>
    <functional> <memory> <string> <vector> <optional> <cstdint>)
endfunction()

# project_library(name SOURCES a.cpp ... DEPS lib ...)
# A library of our own code; includes go from src/ with the layer in the path.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  project_precompile(${name})
endfunction()

# The CTest label of a test folder's module, so that `ctest -L domino` runs every domino test:
# tests/games/<module>/... by its game, tests/<layer>/... by its layer.
function(project_module_label out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" parts "${rel}")
  list(GET parts 0 layer)
  if(layer STREQUAL "games")
    list(GET parts 1 game)
    string(REGEX REPLACE "_(game|lobby)$" "" game "${game}")
    set(layer ${game})
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# project_test(name SOURCES a_test.cpp ... DEPS lib ... [GUI] [LABELS extra ...])
# A GoogleTest program run by CTest. GUI programs get a QApplication on the offscreen platform.
# Its tests carry their folder's module label and any extra ones (a sandbox test names its game).
function(project_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  project_precompile(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
  project_module_label(module)
  project_test_labels(${name} ${module} ${ARG_LABELS})
endfunction()

# project_test_labels(target label ...)
# Labels every test that CTest discovers in a GoogleTest program. The discovery's own PROPERTIES
# pass a list of labels on as separate words, so the labels are set by a script run after it; it
# sets the whole list, so a label the discovery gave (`LABELS e2e`) is named here again.
function(project_test_labels target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${script} "foreach(test IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${ARGN}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# project_benchmark(name SOURCES a_bench.cpp ... DEPS lib ...)
function(project_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# project_fuzzer(name SOURCES a_fuzz.cpp ... DEPS lib ...)
function(project_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
endfunction()
