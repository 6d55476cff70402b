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

# -Winvalid-pch: a shared precompiled header that does not fit a target is
# otherwise skipped in silence, and the build only gets slower. In a unity
# build every source is an included file, and GCC would warn of each test
# fixture of an unnamed namespace as if it were declared in a header.
# With VX_WERROR (scripts/configure sets it when CI=true) a warning of the
# project's own code fails the build; the headers of Qt and of the other
# packages come in as system headers, whose warnings the compiler keeps quiet.
function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch
    $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage> $<$<BOOL:${VX_WERROR}>:-Werror>)
endfunction()

# The precompiled headers: one for the libraries on Qt Core alone, one for
# the libraries with windows, one for the test executables, each built once
# by a small target of its own and reused by the others (GCC keeps them
# apart: libraries are position-independent code, executables
# position-independent executables). Only headers of the Qt modules every
# user of a header links belong here. The widget headers are where a cold
# build of the libraries spends its time: every unit and every moc file of a
# screen library parsed them again without a precompiled copy.
set(VX_PCH_LIBRARIES <QString> <QStringList> <QVariant> <QDateTime> <QObject>
    <vector> <memory> <functional> <string> <algorithm>)
set(VX_PCH_QT_WIDGETS <QHash> <QSet> <QPointer> <QFile> <QDir> <QRegularExpression> <QTimer>
    <QWidget> <QApplication> <QDialog> <QFrame> <QLabel> <QLineEdit> <QPushButton> <QCheckBox> <QComboBox>
    <QVBoxLayout> <QHBoxLayout> <QPainter> <QPixmap> <QKeyEvent> <QMouseEvent> <QTableView> <QHeaderView>)
set(VX_PCH_WIDGETS ${VX_PCH_LIBRARIES} ${VX_PCH_QT_WIDGETS})
# (<QTest> tests macros that differ per test executable, so it stays out. The
# widget headers bring the tests nothing measurable: their time goes into the
# code of the tests, while a bigger header costs each of their moc files.)
set(VX_PCH_TESTS <gtest/gtest.h> <QString> <QStringList> <QVariant> <QObject> <QApplication>
    <memory> <functional> <vector>)

# The code of a test executable is built without optimisation: it runs
# once per test run, and its time goes into the libraries it calls (built
# with the rest at -O1) and the test servers, while optimising its
# expanded assertions and fixtures was a large part of a cold build. The
# tests' precompiled header is built alike, or it would not fit.
function(vx_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# The target that builds the precompiled header of <kind> (libraries,
# widgets, tests).
function(vx_pch_host kind)
  set(host vx_pch_${kind})
  set(src ${CMAKE_BINARY_DIR}/vx_pch/${kind}.cpp)
  if(kind STREQUAL "tests")
    file(CONFIGURE OUTPUT ${src} CONTENT "// Builds the tests' precompiled header.\nint main() { return 0; }\n")
    add_executable(${host} ${src})
    target_link_libraries(${host} PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
    vx_test_code(${host})
  else()
    file(CONFIGURE OUTPUT ${src} CONTENT "// Builds the ${kind} precompiled header.\n")
    add_library(${host} OBJECT ${src})
    if(kind STREQUAL "widgets")
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
    else()
      target_link_libraries(${host} PRIVATE Qt6::Core)
    endif()
  endif()
  string(TOUPPER ${kind} upper)
  target_precompile_headers(${host} PRIVATE ${VX_PCH_${upper}})
  set_target_properties(${host} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  vx_warnings(${host})
endfunction()

# Whether <target> links Qt Widgets, itself or through the libraries it links.
function(vx_links_qt_widgets target result)
  set(todo ${target})
  set(seen "")
  set(found FALSE)
  while(todo AND NOT found)
    list(POP_FRONT todo item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(real ${item} ALIASED_TARGET)
    if(real STREQUAL "Qt6::Widgets" OR item STREQUAL "Qt6::Widgets")
      set(found TRUE)
    elseif(NOT item MATCHES "^Qt6::")
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND todo ${links})
      endif()
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        get_target_property(links ${item} LINK_LIBRARIES)
        if(links)
          list(APPEND todo ${links})
        endif()
      endif()
    endif()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Lets <target> reuse the precompiled header of <kind>; a target of one
# source file gains nothing from one. A library that links Qt Widgets gets
# the one with the widget headers.
function(vx_use_pch target kind)
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(LENGTH srcs count)
  if(count LESS 2)
    return()
  endif()
  if(kind STREQUAL "libraries")
    vx_links_qt_widgets(${target} widgets)
    if(widgets)
      set(kind widgets)
    endif()
  endif()
  if(NOT TARGET vx_pch_${kind})
    vx_pch_host(${kind})
  endif()
  target_precompile_headers(${target} REUSE_FROM vx_pch_${kind})
endfunction()

# In a unity build, the batches are made of whole units, each unit in the
# batch its name hashes to: a file belongs to the unit whose header its name
# begins with at an "_" (DMARC_numerazione.cpp to DMARC), otherwise it is a
# unit of its own. A new file then changes only its own batch, and the
# compiler cache keeps every other one, where batches by count moved every
# later file along. (One batch per unit would cost about four times the
# compile time of a first build.) A batch holds about ten units; the count
# changes, and the batches with it, only when a library's units pass a ten.
function(vx_unity_by_unit target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  set(units "")
  foreach(src ${srcs})
    get_filename_component(dir ${src} DIRECTORY)
    get_filename_component(unit ${src} NAME_WE)
    set(candidate ${unit})
    while(NOT EXISTS ${dir}/${candidate}.h AND candidate MATCHES "_[^_]*$")
      string(REGEX REPLACE "_[^_]*$" "" candidate ${candidate})
    endwhile()
    if(EXISTS ${dir}/${candidate}.h)
      set(unit ${candidate})
    endif()
    set(unit_of_${src} ${unit})
    list(APPEND units ${unit})
  endforeach()
  list(REMOVE_DUPLICATES units)
  list(LENGTH units count)
  math(EXPR batches "(${count} + 5) / 10")
  if(batches LESS 1)
    set(batches 1)
  endif()
  foreach(src ${srcs})
    string(MD5 hash "${unit_of_${src}}")
    string(SUBSTRING ${hash} 0 6 hash)
    math(EXPR batch "0x${hash} % ${batches}")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP batch${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# vx_add_library(<name> [DEPS <targets>...])
# Builds every .cpp/.h of the current folder into a static library whose
# headers are found by file name.
function(vx_add_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  vx_refresh_autogen(${name} "${srcs}")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  vx_use_pch(${name} libraries)
  vx_unity_by_unit(${name})
  vx_warnings(${name})
endfunction()

# Qt Test tells a test its build folder in a definition; the source folder
# instead keeps the compiler calls alike in every build folder, so the cache
# serves a fresh one. Nothing here looks for test data through it.
function(vx_test_folder target)
  set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# The lanes of the test servers (scripts/test-db-up writes one "mysql" slot
# per server into this file); until a server is up, one lane, so the tests
# without a server run with a plain ctest.
set(VX_TEST_DB_RESOURCES ${CMAKE_BINARY_DIR}/test-db/resources.json)
function(vx_test_lanes)
  if(NOT EXISTS ${VX_TEST_DB_RESOURCES})
    file(WRITE ${VX_TEST_DB_RESOURCES}
         "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"mysql\": [{\"id\": \"0\", \"slots\": 1}]}]}\n")
  endif()
endfunction()

# One CTest test per test of <target> that `filter` selects, with the given
# test properties. A parameterised case is named by its index or its name
# generator, never by a dump of its value (which may hold heap addresses), so
# every run gives the same names and CTest's timing data matches.
function(vx_discover_tests target filter)
  gtest_discover_tests(${target} TEST_FILTER "${filter}" NO_PRETTY_VALUES
    PROPERTIES ${ARGN}
    DISCOVERY_TIMEOUT 60)
endfunction()

# The database suites of an executable run in this many processes (CTest
# entries <executable>.Db.<n>of<count>, each a gtest shard holding one lane):
# a process per database test spent more time starting than testing.
set(VX_TEST_SHARDS 4 CACHE STRING "Processes per test executable for its database suites")

# The CTest entries of the shards of `filter`'s tests of <target>, with the
# given test properties; a shard that gets no test passes.
function(vx_add_test_shards target filter)
  foreach(n RANGE 1 ${VX_TEST_SHARDS})
    math(EXPR index "${n} - 1")
    set(test ${target}.Db.${n}of${VX_TEST_SHARDS})
    add_test(NAME ${test} COMMAND ${target} --gtest_filter=${filter}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${VX_TEST_SHARDS};GTEST_SHARD_INDEX=${index}" ${ARGN})
  endforeach()
endfunction()

# vx_add_test_library(<name> SOURCES <files of this folder>... [DEPS <targets>...])
# The fixtures of a test folder that the tests of later folders use: a static
# library of those files with the folder as its include path. The folder's own
# test executable links it instead of compiling them, and no other folder
# names them.
function(vx_add_test_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} vx_test_support)
  vx_test_folder(${name})
  vx_use_pch(${name} libraries)
  vx_unity_by_unit(${name})
  vx_warnings(${name})
  set_property(DIRECTORY APPEND PROPERTY VX_TEST_LIBRARY_SOURCES ${A_SOURCES})
endfunction()

# vx_add_test(<name> [DEPS <targets>...])
# One test executable from every .cpp of the current folder but those of its
# vx_add_test_library, which it links. Test suites whose
# name starts with "Db" (after the instantiation prefix of a parameterised
# suite too) talk to the test server: each shard of them holds one
# lane (one server of scripts/test-db-up) while it runs, so they run side by
# side; each test starting with "DbCorsie" is a CTest entry of its own that
# holds two lanes at once. Suites starting with "Cups" print on the one test
# print server, one at a time; each test of a suite starting with "DbCups"
# holds a lane and the print server. All the other tests of the executable
# run in one process, the entry <name>.SenzaServer.
function(vx_add_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(fixtures DIRECTORY PROPERTY VX_TEST_LIBRARY_SOURCES)
  if(fixtures)
    list(REMOVE_ITEM srcs ${fixtures})
  endif()
  vx_refresh_autogen(${name} "${srcs}")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vx_test_support GTest::gtest GTest::gmock)
  vx_test_folder(${name})
  vx_test_code(${name})
  vx_use_pch(${name} tests)
  vx_unity_by_unit(${name})
  vx_warnings(${name})
  # A parameterised suite's name stands after its instantiation's prefix
  # ("Casi/DbX"), so each pattern also takes the prefixed form.
  vx_add_test_shards(${name} "Db*:*/Db*-DbCorsie*:*/DbCorsie*:DbCups*:*/DbCups*" RESOURCE_GROUPS mysql:1
                     TIMEOUT 900)
  vx_discover_tests(${name} "DbCorsie*:*/DbCorsie*" RESOURCE_GROUPS 2,mysql:1 TIMEOUT 300)
  vx_discover_tests(${name} "DbCups*:*/DbCups*" RESOURCE_GROUPS mysql:1 RESOURCE_LOCK cups TIMEOUT 300)
  vx_discover_tests(${name} "Cups*:*/Cups*" RESOURCE_LOCK cups TIMEOUT 120 ENVIRONMENT VX_TEST_SENZA_CORSIA=1)
  # The rest, which need no server, in one process: started one per test,
  # they spent more time starting than testing.
  set(rest ${name}.SenzaServer)
  add_test(NAME ${rest} COMMAND ${name} "--gtest_filter=-Db*:*/Db*:Cups*:*/Cups*"
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${rest} PROPERTIES TIMEOUT 600 ENVIRONMENT VX_TEST_SENZA_CORSIA=1)
endfunction()

# vx_add_resources(<target> NAME <name> TYPE <type> FILE <path> [FILE_DEPENDS <files or targets>...])
# Embeds a file into an executable or library as the resource <name> of type
# <type>, found at run time by sys::find_resource / openResourceStream (names
# and types compare without regard to case). The bytes are included by the
# assembler (.incbin) into read-only data, so a large payload costs neither a
# copy at build time nor memory at run time. FILE may be produced by the
# build: name its custom target (or further files it is made from) in
# FILE_DEPENDS.
function(vx_add_resources target)
  cmake_parse_arguments(A "" "NAME;TYPE;FILE" "FILE_DEPENDS" ${ARGN})
  foreach(arg NAME TYPE FILE)
    if(NOT A_${arg})
      message(FATAL_ERROR "vx_add_resources(${target}): ${arg} is required")
    endif()
  endforeach()
  foreach(arg NAME TYPE)
    if(NOT A_${arg} MATCHES "^[A-Za-z0-9_.-]+$")
      message(FATAL_ERROR "vx_add_resources(${target}): ${arg} \"${A_${arg}}\" may hold only letters, digits, '_', '.', '-'")
    endif()
  endforeach()
  get_filename_component(file "${A_FILE}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(file MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "vx_add_resources(${target}): the path of ${A_FILE} may not hold quotes or backslashes")
  endif()

  string(MAKE_C_IDENTIFIER "vx_res_${target}_${A_TYPE}_${A_NAME}" id)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/vx_resources/${id}.cpp)
  set(VX_RES_ID ${id})
  set(VX_RES_NAME ${A_NAME})
  set(VX_RES_TYPE ${A_TYPE})
  set(VX_RES_FILE ${file})
  file(CONFIGURE OUTPUT ${gen} @ONLY CONTENT [=[
// Generated by vx_add_resources: "@VX_RES_FILE@" as resource "@VX_RES_NAME@" of type "@VX_RES_TYPE@".
#include "Resources.h"

__asm__(".pushsection .rodata.@VX_RES_ID@, \"a\"\n"
        ".balign 16\n"
        ".globl @VX_RES_ID@_begin\n"
        ".hidden @VX_RES_ID@_begin\n"
        "@VX_RES_ID@_begin:\n"
        ".incbin \"@VX_RES_FILE@\"\n"
        ".globl @VX_RES_ID@_end\n"
        ".hidden @VX_RES_ID@_end\n"
        "@VX_RES_ID@_end:\n"
        ".byte 0\n"
        ".popsection\n");

extern "C" __attribute__((visibility("hidden"))) const char @VX_RES_ID@_begin[];
extern "C" __attribute__((visibility("hidden"))) const char @VX_RES_ID@_end[];

// Named in the link options of a static library, so the linker keeps this
// file (and its registration) although nothing else refers to it.
extern "C" {
int @VX_RES_ID@_anchor = sys::register_resource(u"@VX_RES_NAME@", u"@VX_RES_TYPE@",
                                                @VX_RES_ID@_begin, @VX_RES_ID@_end);
}
]=])

  add_library(${id} OBJECT ${gen})
  target_link_libraries(${id} PRIVATE vx_platform_sys)
  # The compiler cache does not see the included file's bytes, so it must not
  # serve this object; moc and precompiled headers have nothing to do here.
  set_target_properties(${id} PROPERTIES CXX_COMPILER_LAUNCHER "" AUTOMOC OFF)
  set(object_depends ${file})
  foreach(dep ${A_FILE_DEPENDS})
    if(TARGET ${dep})
      add_dependencies(${id} ${dep})
    else()
      get_filename_component(dep_file "${dep}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND object_depends ${dep_file})
    endif()
  endforeach()
  get_source_file_property(generated ${file} GENERATED)
  if(generated)
    # Made by a custom command of this folder: listing it as a source makes
    # the build run that command first.
    set_source_files_properties(${file} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${id} PRIVATE ${file})
  endif()
  set_source_files_properties(${gen} PROPERTIES OBJECT_DEPENDS "${object_depends}")

  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${id}>)
  target_link_libraries(${target} PRIVATE vx_platform_sys)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=${id}_anchor")
  endif()
endfunction()
