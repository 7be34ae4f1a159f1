# GoogleTest, for the tests only: the packages hold none of it. A GoogleTest
# the system offers for this compiler is used as it is (find_package finds
# Debian's libgtest-dev for the native presets); where there is none (the
# Windows presets, which no prebuilt one serves), it is built from Debian's
# sources, /usr/src/googletest, with the preset's own compiler and flags.
# Built here, it builds quietly: its warnings are not ours to fix, and every
# warning a build prints should be worth reading.
set(TRELVANE_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built where find_package finds no GoogleTest")

find_package(GTest QUIET)
if(NOT TARGET GTest::gtest_main)
  if(NOT EXISTS ${TRELVANE_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest: find_package(GTest) finds none, and "
      "${TRELVANE_GOOGLETEST_SOURCES} holds no sources (Debian's googletest package); "
      "install one, or configure with -DTRELVANE_BUILD_TESTS=OFF")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with the programs")
  add_subdirectory(${TRELVANE_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(target IN ITEMS gtest gtest_main gmock gmock_main)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -w)
    endif()
  endforeach()
endif()
include(GoogleTest)
