# The Windows packages, built with the programs: the installer (cmake/tallymere.nsi, made by
# NSIS's makensis, Debian's nsis) and a portable zip of the three files that run from any
# folder and the console program tallymere-calc.exe. Without makensis only the zip is built.
#
#   build-windows/tallymere-VERSION-setup.exe   build-windows/tallymere-VERSION-win32.zip
find_program(TALLYMERE_MAKENSIS makensis)

set(tallymere_help_names "")
foreach(help_file IN LISTS TALLYMERE_HELP_FILES)
  get_filename_component(name ${help_file} NAME)
  list(APPEND tallymere_help_names ${name})
endforeach()
list(TRANSFORM tallymere_help_names PREPEND ${CMAKE_BINARY_DIR}/app/ OUTPUT_VARIABLE help_paths)
set(tallymere_package_files
    ${CMAKE_BINARY_DIR}/app/tallymere.exe ${CMAKE_BINARY_DIR}/app/tallymere-help.exe
    ${help_paths} ${CMAKE_BINARY_DIR}/app/tallymere-calc.exe)
set(TALLYMERE_PORTABLE_ZIP ${CMAKE_BINARY_DIR}/tallymere-${PROJECT_VERSION}-win32.zip)
# The files' time in the zip: the time SOURCE_DATE_EPOCH names (the commit's, set by
# scripts/release), or the time of configuring. cmake/zip_files.py writes them in a fixed order
# with that one time and nothing else that changes from build to build.
string(TIMESTAMP tallymere_package_time "%s" UTC)
find_program(TALLYMERE_PYTHON python3 REQUIRED)
# Run in app/ so that the archive holds the bare file names.
add_custom_command(
  OUTPUT ${TALLYMERE_PORTABLE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TALLYMERE_PORTABLE_ZIP}
  COMMAND ${TALLYMERE_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/zip_files.py ${TALLYMERE_PORTABLE_ZIP}
          ${tallymere_package_time} tallymere.exe tallymere-help.exe ${tallymere_help_names}
          tallymere-calc.exe
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/app
  DEPENDS tallymere tallymere-help tallymere_help_file tallymere-calc ${tallymere_package_files}
          ${PROJECT_SOURCE_DIR}/cmake/zip_files.py
  COMMENT "Packing the portable zip")
set(tallymere_packages ${TALLYMERE_PORTABLE_ZIP})

if(TALLYMERE_MAKENSIS)
  set(TALLYMERE_INSTALLER ${CMAKE_BINARY_DIR}/tallymere-${PROJECT_VERSION}-setup.exe)
  set(script ${PROJECT_SOURCE_DIR}/cmake/tallymere.nsi)
  # The installer's own icon is the program's (written by tallymere_add_windows_resources).
  set(icon ${CMAKE_BINARY_DIR}/app/tallymere_resources/MAINICON.ico)
  add_custom_command(
    OUTPUT ${TALLYMERE_INSTALLER}
    COMMAND ${TALLYMERE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
            -DAPP_DIR=${CMAKE_BINARY_DIR}/app -DICON=${icon}
            -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE "-DPUBLISHER=${TALLYMERE_PUBLISHER}"
            -DOUTFILE=${TALLYMERE_INSTALLER} ${script}
    DEPENDS ${script} ${icon} ${PROJECT_SOURCE_DIR}/LICENSE tallymere tallymere-help tallymere_help_file tallymere-calc
            ${tallymere_package_files}
    COMMENT "Building the installer with makensis")
  list(APPEND tallymere_packages ${TALLYMERE_INSTALLER})
endif()
add_custom_target(tallymere_windows_packages ALL DEPENDS ${tallymere_packages})
