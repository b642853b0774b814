# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads),
# linked statically so the programs run under Wine without mingw's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the cross-built programs through Wine's 64-bit loader.
find_program(GLYPHMERE_WINE NAMES wine64 PATHS /usr/lib/wine NO_CACHE)
if(GLYPHMERE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GLYPHMERE_WINE})
endif()
