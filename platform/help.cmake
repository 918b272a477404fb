# The program's side of the help viewer: the request lines it writes (shared
# with the viewer, which is a program of its own in help_viewer/) and the link
# that starts the viewer and follows what it reports.
add_library(tallymere_help_protocol STATIC ${CMAKE_CURRENT_LIST_DIR}/help_protocol.cpp)
target_include_directories(tallymere_help_protocol PUBLIC ${PROJECT_SOURCE_DIR})

target_sources(tallymere_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/help_link.cpp)
target_link_libraries(tallymere_platform PUBLIC tallymere_help_protocol)
