# Windows programs carry their icon, manifest and version as resources, which
# Windows and Explorer read. Both programs' resource scripts include
# trelvane_version.h and their manifest, made here from the project's version
# (cmake/Version.cmake).
if(NOT WIN32)
  return()
endif()
enable_language(RC)

set(TRELVANE_RESOURCES ${PROJECT_SOURCE_DIR}/src/trelvane/resources)
set(TRELVANE_RESOURCES_BINARY_DIR ${CMAKE_BINARY_DIR}/resources)

configure_file(${TRELVANE_RESOURCES}/trelvane_version.h.in
  ${TRELVANE_RESOURCES_BINARY_DIR}/trelvane_version.h @ONLY)
foreach(program trelvane trelvane-convert)
  configure_file(${TRELVANE_RESOURCES}/${program}.manifest.in
    ${TRELVANE_RESOURCES_BINARY_DIR}/${program}.manifest @ONLY)
endforeach()

# Adds a resource script to a program. windres finds the icon, the manifests
# and the version header through the include path, and does not see them
# change on its own.
function(trelvane_add_windows_resources target script)
  get_filename_component(script ${script} ABSOLUTE)
  set(made ${TRELVANE_RESOURCES_BINARY_DIR})
  set_source_files_properties(${script} TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES "${TRELVANE_RESOURCES};${made}"
    OBJECT_DEPENDS "${TRELVANE_RESOURCES}/trelvane.ico;${made}/trelvane.manifest;${made}/trelvane-convert.manifest;${made}/trelvane_version.h")
  target_sources(${target} PRIVATE ${script})
endfunction()
