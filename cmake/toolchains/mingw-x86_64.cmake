# A 64-bit Windows build, beside the 32-bit one that the presets use: Debian's
# g++-mingw-w64-x86-64 (not installed by scripts/setup).
set(TALLYMERE_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
