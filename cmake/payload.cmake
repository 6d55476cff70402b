# The packaged program's archive, zipped at build time from VX_PAYLOAD_DIR
# (folders exe/ and report/), for the installer's "ZIP" resource.
file(GLOB_RECURSE vx_payload_files CONFIGURE_DEPENDS ${VX_PAYLOAD_DIR}/exe/* ${VX_PAYLOAD_DIR}/report/*)
set(VX_PAYLOAD_ZIP ${CMAKE_BINARY_DIR}/payload/VX_DUVARIVADEVE.zip)
add_custom_command(
  OUTPUT ${VX_PAYLOAD_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/payload
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VX_PAYLOAD_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${VX_PAYLOAD_ZIP} --format=zip exe report
  WORKING_DIRECTORY ${VX_PAYLOAD_DIR}
  DEPENDS ${vx_payload_files}
  COMMENT "Zipping the packaged program from ${VX_PAYLOAD_DIR}")
add_custom_target(vx_payload_zip DEPENDS ${VX_PAYLOAD_ZIP})
