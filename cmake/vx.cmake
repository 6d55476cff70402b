# Helpers shared by every folder: one static library per folder, one test
# executable per folder, sources picked up by glob so folders stay independent.

set(CMAKE_AUTOMOC ON)

# The moc step of CMake 3.25 with Ninja does not notice a header added to an
# existing target: when a folder's file list changes, its moc output is
# dropped so it is made anew.
function(vx_refresh_autogen name srcs)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.sources)
  string(JOIN "\n" content ${srcs})
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen)
  endif()
endfunction()

function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# vx_add_library(<name> [DEPS <targets>...])
# Builds every .cpp/.h of the current folder into a static library whose
# headers are found by file name.
function(vx_add_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    # A folder not written yet: an empty target, so dependents still configure.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  vx_refresh_autogen(${name} "${srcs}")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_precompile_headers(${name} PRIVATE
    <QString> <QStringList> <QVariant> <QDateTime> <vector> <memory> <functional>)
  vx_warnings(${name})
endfunction()

# vx_add_test(<name> [DEPS <targets>...])
# One test executable from every .cpp of the current folder. Test suites whose
# name starts with "Db" talk to the test server: they run one at a time.
function(vx_add_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  vx_refresh_autogen(${name} "${srcs}")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vx_test_support GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QString> <QVariant>)
  vx_warnings(${name})
  gtest_discover_tests(${name} TEST_FILTER "Db*"
    PROPERTIES RESOURCE_LOCK mysql TIMEOUT 300
    DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(${name} TEST_FILTER "-Db*"
    PROPERTIES TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
