# Windows builds run their tests under Wine, in a prefix inside the build tree
# that the fixture test "wine_prefix" makes on the first run and later runs reuse.
if(NOT WIN32)
  return()
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TRELVANE_WINE_LOADER /usr/lib/wine/wine64)
else()
  set(TRELVANE_WINE_LOADER /usr/lib/wine/wine)
endif()
set(TRELVANE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${PROJECT_SOURCE_DIR}/cmake/run-under-wine ${TRELVANE_WINE_PREFIX} ${TRELVANE_WINE_LOADER})
