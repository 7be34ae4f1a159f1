# The packages a user installs, made by CPack: on Linux a .deb with both
# programs, the menu entry, its icons, the manual pages and the copyright; on
# Windows a zip of both programs and a README. scripts/package makes both.
include(GNUInstallDirs)

set(TRELVANE_CONTACT "Trelvane maintainers <maintainers@trelvane.example>")

# Where the programs go: the zip holds them at its top, Linux keeps them in bin.
if(WIN32)
  set(TRELVANE_PROGRAM_DESTINATION .)
else()
  set(TRELVANE_PROGRAM_DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Debian keeps manual pages and changelogs compressed, without a time stamp
# in the gzip header, so that the same sources make the same package.
function(trelvane_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${gzipped}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${destination}_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${gzipped})
  install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

# A manual page of section 1, on systems that read them.
function(trelvane_install_man_page source)
  if(NOT WIN32)
    trelvane_install_gzipped(${source} ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()

set(CPACK_PACKAGE_NAME trelvane)
set(CPACK_PACKAGE_VENDOR "Trelvane maintainers")
set(CPACK_PACKAGE_CONTACT ${TRELVANE_CONTACT})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert text files between the OEM and ANSI code pages")
set(CPACK_PACKAGE_DESCRIPTION
  "Trelvane converts plain-text files between the two 8-bit code pages a\n"
  "Windows system keeps: the OEM code page of DOS and console programs and\n"
  "the ANSI code page of Windows programs. Each file is translated line by\n"
  "line and written beside its source as ANSI_name or OEM_name, every line\n"
  "ended by CR LF. The package holds the window, trelvane, and the same\n"
  "conversion from a command line, trelvane-convert.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
# Folders of the package belong to root and are readable by everyone.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  # The shipped program is 32-bit; a 64-bit build says so in its name.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TRELVANE_WINDOWS_KIND win64)
  else()
    set(TRELVANE_WINDOWS_KIND win32)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME trelvane-${PROJECT_VERSION}-${TRELVANE_WINDOWS_KIND})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # Notepad of older Windows shows only CR LF line ends.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt
    ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.trelvane.example/)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trelvane)
  trelvane_install_gzipped(packaging/changelog ${CMAKE_INSTALL_DATADIR}/doc/trelvane)
endif()

include(CPack)
