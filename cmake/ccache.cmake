# The compiler cache, started through a small launcher that sets what the
# build needs, so no setting of the user's is required:
# - pch_defines,time_macros: without them the cache refuses every call that
#   uses a precompiled header;
# - base_dir, the folder holding both the sources and the build folder: the
#   cache sees paths relative to the build folder, so a fresh build folder or
#   another checkout laid out alike reuses the same entries.
set(vx_base_dir ${CMAKE_SOURCE_DIR})
while(NOT vx_base_dir STREQUAL "/")
  string(FIND "${CMAKE_BINARY_DIR}/" "${vx_base_dir}/" at)
  if(at EQUAL 0)
    break()
  endif()
  get_filename_component(vx_base_dir ${vx_base_dir} DIRECTORY)
endwhile()
set(vx_base_dir_setting "")
if(NOT vx_base_dir STREQUAL "/")
  # Else sources and build folder share no folder but the root: paths stay absolute.
  set(vx_base_dir_setting "CCACHE_BASEDIR=\"${vx_base_dir}\"\nexport CCACHE_BASEDIR\n")
endif()

set(vx_ccache_launcher ${CMAKE_BINARY_DIR}/ccache-launcher)
file(CONFIGURE OUTPUT ${vx_ccache_launcher} @ONLY CONTENT [=[
#!/bin/sh
# Written by cmake/ccache.cmake: the compiler cache with this build's settings.
CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
export CCACHE_SLOPPINESS
@vx_base_dir_setting@exec "@CCACHE_PROGRAM@" "$@"
]=])
file(CHMOD ${vx_ccache_launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CXX_COMPILER_LAUNCHER ${vx_ccache_launcher})
set(CMAKE_C_COMPILER_LAUNCHER ${vx_ccache_launcher})
