# Cross-builds the Windows program with Debian's mingw-w64 (g++-mingw-w64-x86-64).
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FRETLORE_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX thread model, so that std::thread and std::mutex exist; the program
# asks whether sound can be played on a thread of its own.
find_program(CMAKE_C_COMPILER NAMES ${FRETLORE_MINGW_PREFIX}-gcc-posix ${FRETLORE_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${FRETLORE_MINGW_PREFIX}-g++-posix ${FRETLORE_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${FRETLORE_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${FRETLORE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and tools run under Wine on the build machine.
find_program(FRETLORE_WINE NAMES wine wine64)
if(FRETLORE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FRETLORE_WINE})
endif()

# One .exe with nothing beside it: the C++ run time, libgcc and winpthread are
# linked in, so only Windows' own DLLs are left to load.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
