# The 32-bit Windows build (preset "windows"): Debian's g++-mingw-w64-i686.
set(TALLYMERE_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
