# The Windows build's settings (TALLYMERE_BACKEND win32): the engine, the Win32 building blocks
# and the programs made of them, cross-built with mingw-w64 and tested under Wine. No Qt is
# looked up.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  message(FATAL_ERROR "The win32 backend builds for Windows: configure with the windows preset "
                      "(cmake --preset windows)")
endif()
enable_language(RC)

# The programs link the C and C++ run-times in, so they need no DLL beside the system's own.
add_link_options(-static -static-libgcc -static-libstdc++)
# Release programs are linked stripped, as the Debian package strips the Linux ones: Wine reads
# a program's sections into memory when they are not page-aligned in its file, so the debugging
# information of an unstripped program is read in at every start (16 MB of it for tallymere.exe).
add_link_options($<$<CONFIG:Release>:-s>)
# Sections aligned in the file as in memory let Wine map the program's pages from the file as
# they are used, where it otherwise reads the whole image into memory at every start.
add_link_options(LINKER:--file-alignment,0x1000)
add_compile_options($<$<CONFIG:Release>:-Os> -ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)
# The same sources make the same programs, in any folder and at any time: no time stamp in the
# programs' headers, and the source folder's path mapped away wherever the compiler writes it.
add_link_options(LINKER:--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)

# Test programs run under Wine in a prefix of the build's own (cmake/wine_run.sh). Without Wine
# the programs still build, and CTest has no Windows tests to run.
find_program(TALLYMERE_WINE wine)
find_program(TALLYMERE_BASH bash REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/cmake/wine_run.sh ${CMAKE_BINARY_DIR}/wineprefix)
# The X server the test programs make their windows on, started before them and stopped after.
if(TALLYMERE_WINE)
  add_test(NAME wine_display_start COMMAND ${TALLYMERE_BASH}
           ${PROJECT_SOURCE_DIR}/cmake/wine_display.sh start ${CMAKE_BINARY_DIR}/wineprefix)
  add_test(NAME wine_display_stop COMMAND ${TALLYMERE_BASH}
           ${PROJECT_SOURCE_DIR}/cmake/wine_display.sh stop ${CMAKE_BINARY_DIR}/wineprefix)
  set_tests_properties(wine_display_start PROPERTIES FIXTURES_SETUP wine_display LABELS wine)
  set_tests_properties(wine_display_stop PROPERTIES FIXTURES_CLEANUP wine_display LABELS wine)
endif()

# GoogleTest, built from the sources that Debian's libgtest-dev ships (its own CMake files
# name the targets GTest::gtest and GTest::gtest_main).
set(TALLYMERE_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's source folder")
if(NOT EXISTS ${TALLYMERE_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${TALLYMERE_GTEST_SOURCE} (Debian: libgtest-dev)")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TALLYMERE_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

include(cmake/windows_resources.cmake)
