# The part the mingw-w64 toolchain files share; each sets TALLYMERE_MINGW_ARCH first.
# Cross-builds the Windows programs with Debian's mingw-w64. The compilers with POSIX threads
# are named whatever alternative the machine has chosen: GoogleTest needs std::mutex, which the
# win32 thread model of GCC 12 lacks. The programs link the thread library statically
# (cmake/windows.cmake), so they need no DLL for it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TALLYMERE_MINGW_ARCH})

set(TALLYMERE_MINGW_PREFIX ${TALLYMERE_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${TALLYMERE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLYMERE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLYMERE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALLYMERE_MINGW_PREFIX})
# Build tools (bash, wine, the host compiler) come from the host; libraries and headers only
# from the target's root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
