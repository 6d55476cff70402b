# moc, started through a small launcher that passes it only the include
# folders of this source and build tree. moc reads every header it can find
# behind an #include, to learn its macros: given the Qt and system folders, it
# read most of Qt Widgets again for each of some 340 headers, about a second
# each, a fifth of a cold build. moc itself knows the Qt macros it acts on
# (Q_OBJECT, Q_PROPERTY, signals ...), and a header it does not find it
# skips: its output is the same. The folders of the project stay, so a
# header's own includes still reach moc and its dependency file.
get_target_property(vx_moc_program Qt6::moc LOCATION)
set(vx_moc_launcher ${CMAKE_BINARY_DIR}/moc-launcher)
file(CONFIGURE OUTPUT ${vx_moc_launcher} @ONLY CONTENT [=[
#!/bin/bash
# Written by cmake/moc.cmake: moc with the include folders of this tree only.
args=()
for arg in "$@"; do
  case $arg in
    -I"@CMAKE_SOURCE_DIR@"/* | -I"@CMAKE_BINARY_DIR@"/*) args+=("$arg") ;;
    -I*) ;;
    *) args+=("$arg") ;;
  esac
done
exec "@vx_moc_program@" "${args[@]}"
]=])
file(CHMOD ${vx_moc_launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Gives every target of <dir> and its subfolders that runs moc the launcher.
function(vx_moc_launcher_for dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${vx_moc_launcher})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    vx_moc_launcher_for(${subdir})
  endforeach()
endfunction()
