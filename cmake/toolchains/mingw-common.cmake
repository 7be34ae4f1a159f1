# Shared by both mingw-w64 toolchains; TRELVANE_MINGW_TRIPLET picks the compiler.
# The POSIX-threads variant: its standard library has std::mutex, which
# GoogleTest needs; -static below links its thread library into each .exe.
set(CMAKE_C_COMPILER ${TRELVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRELVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TRELVANE_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TRELVANE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A package found on the build machine is built for Linux: never one for Windows.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Each .exe needs nothing but Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../run-under-wine)
