# The help link (the program's side) and the help viewer, a program of its own.
# The request format and the help file reader are shared by both and need no Qt.
add_library(tallymere_help_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/help_protocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer/help_file.cpp)
target_include_directories(tallymere_help_core PUBLIC ${PROJECT_SOURCE_DIR})

target_sources(tallymere_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/help_link.cpp)
target_link_libraries(tallymere_platform PUBLIC tallymere_help_core)

# The viewer's window and its request reader, kept apart from main() for tests.
add_library(tallymere_help_viewer_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer/request_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_viewer/viewer_window.cpp)
target_link_libraries(tallymere_help_viewer_ui PUBLIC tallymere_help_core Qt6::Widgets)

# The viewer sits beside the main program in the build tree, with the help file.
add_executable(tallymere-help ${CMAKE_CURRENT_LIST_DIR}/help_viewer/main.cpp)
target_link_libraries(tallymere-help PRIVATE tallymere_help_viewer_ui)
file(RELATIVE_PATH tallymere_relative_help_dir
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tallymere)
target_compile_definitions(tallymere-help PRIVATE
  TALLYMERE_HELP_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tallymere"
  TALLYMERE_RELATIVE_HELP_DIR="${tallymere_relative_help_dir}")
set_target_properties(tallymere-help PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)

set(TALLYMERE_HELP_FILE ${PROJECT_SOURCE_DIR}/help/BBHELP.HLP)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/app/BBHELP.HLP
  COMMAND ${CMAKE_COMMAND} -E copy ${TALLYMERE_HELP_FILE} ${CMAKE_BINARY_DIR}/app/BBHELP.HLP
  DEPENDS ${TALLYMERE_HELP_FILE}
  COMMENT "Copying the help file beside the programs")
add_custom_target(tallymere_help_file ALL DEPENDS ${CMAKE_BINARY_DIR}/app/BBHELP.HLP)
add_dependencies(tallymere-help tallymere_help_file)
