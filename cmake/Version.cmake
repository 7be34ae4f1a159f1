# The one place the version comes from: project()'s VERSION. Everything that
# shows it takes it from here, so that the window's caption, --version, the
# programs' version blocks, the README, the installer and its entry in
# "Apps & features" can never disagree.
#   TRELVANE_VERSION_TEXT     "1.00", as people read it: the minor number
#                             always has two digits, so 1.10 follows 1.09
#   TRELVANE_VERSION_NUMBERS  "1, 0, 0, 0", a resource script's four numbers
#   TRELVANE_VERSION_DOTTED   "1.0.0.0", the same for manifests and installers
# The package files keep their own systems' form of it (trelvane_1.0_amd64.deb,
# trelvane-1.0-win32.zip), which is project()'s.
set(patch 0)
if(NOT PROJECT_VERSION_PATCH STREQUAL "")
  set(patch ${PROJECT_VERSION_PATCH})
endif()
set(minor ${PROJECT_VERSION_MINOR})
if(minor LESS 10)
  set(minor 0${minor})
endif()
set(TRELVANE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${minor}")
set(TRELVANE_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${patch}, 0")
set(TRELVANE_VERSION_DOTTED "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${patch}.0")
unset(minor)
unset(patch)

# For C++ code that prints the version: link this and use TRELVANE_VERSION_TEXT,
# a string literal.
add_library(trelvane_version INTERFACE)
target_compile_definitions(trelvane_version INTERFACE
  TRELVANE_VERSION_TEXT="${TRELVANE_VERSION_TEXT}")
