# Windows programs carry their icon and version as resources, which Explorer
# shows in a program's Properties. Both programs' resource scripts include
# trelvane_version.h, made here from the project's version.
if(NOT WIN32)
  return()
endif()
enable_language(RC)

set(TRELVANE_RESOURCES ${PROJECT_SOURCE_DIR}/src/trelvane/resources)
set(TRELVANE_RESOURCES_BINARY_DIR ${CMAKE_BINARY_DIR}/resources)

# 1.0 is 1, 0, 0, 0 in the binary version, and "1.00" in words, as the
# programs print it.
set(patch 0)
if(NOT PROJECT_VERSION_PATCH STREQUAL "")
  set(patch ${PROJECT_VERSION_PATCH})
endif()
set(TRELVANE_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${patch}, 0")
set(minor ${PROJECT_VERSION_MINOR})
if(minor LESS 10)
  set(minor 0${minor})
endif()
set(TRELVANE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${minor}")
configure_file(${TRELVANE_RESOURCES}/trelvane_version.h.in
  ${TRELVANE_RESOURCES_BINARY_DIR}/trelvane_version.h @ONLY)

# Adds a resource script to a program. windres finds the icon, the manifest
# and the version header through the include path, and does not see them
# change on its own.
function(trelvane_add_windows_resources target script)
  get_filename_component(script ${script} ABSOLUTE)
  set_source_files_properties(${script} TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES "${TRELVANE_RESOURCES};${TRELVANE_RESOURCES_BINARY_DIR}"
    OBJECT_DEPENDS "${TRELVANE_RESOURCES}/trelvane.ico;${TRELVANE_RESOURCES}/trelvane.manifest;${TRELVANE_RESOURCES_BINARY_DIR}/trelvane_version.h")
  target_sources(${target} PRIVATE ${script})
endfunction()
