# The packages a user installs, made by CPack. On Linux, a .deb and an .rpm
# for each of two components:
#   convert  the package trelvane-convert: the command line, its manual page
#            and what comes with it; no Qt, so that a server can have it;
#   window   the package trelvane: the window, its menu entry, icons and
#            manual page; it depends on trelvane-convert.
# Each holds its copyright and changelog. A file joins a package by its
# install()'s COMPONENT (convert or window); files of the command line are
# installed in src/convert_cli/CMakeLists.txt. On Windows a zip of both
# programs, a README and the licence, whose files the installer
# (packaging/trelvane.nsi, made by makensis) installs. scripts/package makes
# them all.
include(GNUInstallDirs)

set(TRELVANE_CONTACT "Trelvane maintainers <maintainers@trelvane.example>")
set(TRELVANE_HOMEPAGE https://www.trelvane.example/)

# Where the programs go: the zip holds them at its top, Linux keeps them in bin.
if(WIN32)
  set(TRELVANE_PROGRAM_DESTINATION .)
else()
  set(TRELVANE_PROGRAM_DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Debian keeps manual pages and changelogs compressed, without a time stamp
# in the gzip header, so that the same sources make the same package.
function(trelvane_install_gzipped source destination component)
  get_filename_component(name ${source} NAME)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${gzipped}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${destination}_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${gzipped})
  install(FILES ${gzipped} DESTINATION ${destination} COMPONENT ${component})
endfunction()

# A manual page of section 1, on systems that read them, in a component's
# package.
function(trelvane_install_man_page source component)
  if(NOT WIN32)
    trelvane_install_gzipped(${source} ${CMAKE_INSTALL_MANDIR}/man1 ${component})
  endif()
endfunction()

# The copyright and changelog every Debian package keeps in
# /usr/share/doc/PACKAGE; the zip has its own README and licence.
function(trelvane_install_package_docs component package)
  if(NOT WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
      DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    file(RELATIVE_PATH changelog ${CMAKE_CURRENT_SOURCE_DIR}
      ${PROJECT_SOURCE_DIR}/packaging/changelog)
    trelvane_install_gzipped(${changelog} ${CMAKE_INSTALL_DATADIR}/doc/${package} ${component})
  endif()
endfunction()

# The .rpms for Fedora and openSUSE, from the same files as the .debs:
# trelvane-convert-VERSION-1.x86_64.rpm and trelvane-VERSION-1.x86_64.rpm.
# rpmbuild finds what the programs need (the Qt and C libraries) from the
# programs themselves, as dpkg-shlibdeps does for the .deb; the window's
# need of trelvane-convert is stated. rpmlint reads the fields set here; what it still says is
# explained in scripts/check-package.
macro(trelvane_rpm_settings)
  set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
  set(CPACK_RPM_PACKAGE_RELEASE 1)
  set(CPACK_RPM_COMPONENT_INSTALL ON)
  set(CPACK_RPM_CONVERT_PACKAGE_NAME trelvane-convert)
  set(CPACK_RPM_WINDOW_PACKAGE_NAME trelvane)
  set(CPACK_RPM_CONVERT_PACKAGE_SUMMARY "Convert text files between code pages from a command line")
  set(CPACK_RPM_WINDOW_PACKAGE_SUMMARY "Convert text files between the OEM and ANSI code pages")
  set(CPACK_RPM_CONVERT_PACKAGE_DESCRIPTION ${CPACK_COMPONENT_CONVERT_DESCRIPTION})
  set(CPACK_RPM_WINDOW_PACKAGE_DESCRIPTION ${CPACK_COMPONENT_WINDOW_DESCRIPTION})
  # The same version, of any release (rpmlint warns of a release named).
  set(CPACK_RPM_WINDOW_PACKAGE_REQUIRES "trelvane-convert = ${PROJECT_VERSION}")
  set(CPACK_RPM_PACKAGE_URL ${TRELVANE_HOMEPAGE})
  set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
  # LICENSE's terms, by their SPDX name (Debian's copyright file calls
  # them Expat).
  set(CPACK_RPM_PACKAGE_LICENSE MIT)
  set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_SOURCE_DIR}/packaging/rpm-changelog)
  # Packager names who made the package. The build-id links rpmbuild adds
  # under /usr/lib/.build-id serve debuginfo packages, which there are none
  # of; without them the .rpm holds just the .deb's files.
  set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${TRELVANE_CONTACT}\n%define _build_id_links none")
  # The folders the package shares with the system and the icon theme
  # belong to those packages; listed as ours, they would conflict with them.
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/icons /usr/share/icons/hicolor
    /usr/share/man /usr/share/man/man1
    # The shells' own folders, in which trelvane-convert's completions lie.
    /usr/share/bash-completion /usr/share/bash-completion/completions
    /usr/share/zsh /usr/share/zsh/vendor-completions
    /usr/share/fish /usr/share/fish/vendor_completions.d)
  file(GLOB icon_sizes RELATIVE ${PROJECT_SOURCE_DIR}/src/trelvane/linux/hicolor
    ${PROJECT_SOURCE_DIR}/src/trelvane/linux/hicolor/*)
  foreach(size IN LISTS icon_sizes ITEMS scalable)
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
      /usr/share/icons/hicolor/${size} /usr/share/icons/hicolor/${size}/apps)
  endforeach()
endmacro()

# LICENSE.txt of the zip and the installer's licence page: LICENSE, the
# terms at the top of the tree, with CR LF line ends for Notepad.
# packaging/copyright states the same terms in Debian's own form;
# scripts/check-package checks that the two agree.
function(trelvane_make_license_text output)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE text)
  string(REPLACE "\n" "\r\n" text "${text}")
  # Written only when it changes, so that nothing is packaged again for nothing.
  file(WRITE ${output}.new "${text}")
  configure_file(${output}.new ${output} COPYONLY)
  file(REMOVE ${output}.new)
endfunction()

set(CPACK_PACKAGE_NAME trelvane)
set(CPACK_PACKAGE_VENDOR "Trelvane maintainers")
set(CPACK_PACKAGE_CONTACT ${TRELVANE_CONTACT})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert text files between the OEM and ANSI code pages")
set(TRELVANE_DESCRIPTION
  "Trelvane converts plain-text files between the two 8-bit code pages a\n"
  "Windows system keeps: the OEM code page of DOS and console programs and\n"
  "the ANSI code page of Windows programs. Each file is translated line by\n"
  "line and written beside its source as ANSI_name or OEM_name, every line\n"
  "ended by CR LF.")
set(CPACK_PACKAGE_DESCRIPTION ${TRELVANE_DESCRIPTION}
  "\n\nThe package holds the window, trelvane, and the same conversion from a\n"
  "command line, trelvane-convert.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_COMPONENT_CONVERT_DESCRIPTION ${TRELVANE_DESCRIPTION}
  "\n\nThis package holds the conversion from a command line, trelvane-convert,\n"
  "which also detects a file's page, converts whole trees and in place, and\n"
  "recodes between some 60 pages. It needs no desktop and no Qt.")
string(REPLACE ";" "" CPACK_COMPONENT_CONVERT_DESCRIPTION "${CPACK_COMPONENT_CONVERT_DESCRIPTION}")
set(CPACK_COMPONENT_WINDOW_DESCRIPTION ${TRELVANE_DESCRIPTION}
  "\n\nThis package holds the window, trelvane (Qt 6), and its menu entry.\n"
  "It brings trelvane-convert, the same conversion from a command line.")
string(REPLACE ";" "" CPACK_COMPONENT_WINDOW_DESCRIPTION "${CPACK_COMPONENT_WINDOW_DESCRIPTION}")
set(CPACK_COMPONENT_WINDOW_DEPENDS convert)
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
  trelvane_make_license_text(${CMAKE_BINARY_DIR}/LICENSE.txt)
  install(FILES ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  # What the installer's script takes from the project.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/installer.nsh.in
    ${CMAKE_BINARY_DIR}/installer.nsh @ONLY)
else()
  set(CPACK_GENERATOR DEB RPM)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_CONVERT_PACKAGE_NAME trelvane-convert)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME trelvane)
  # The window's package depends on the same version of trelvane-convert's.
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TRELVANE_HOMEPAGE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  trelvane_rpm_settings()
endif()

# CPack is included at the end of the top folder, once every install() has
# named its component. On Linux each component is a package, even when
# there is one: a build without the window (TRELVANE_BUILD_GUI=OFF) makes
# trelvane-convert's package alone, under its own name (CPack would make a
# single component's files one package named trelvane).
macro(trelvane_include_cpack)
  if(NOT WIN32)
    get_cmake_property(CPACK_COMPONENTS_ALL COMPONENTS)
  endif()
  include(CPack)
endmacro()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL trelvane_include_cpack)
