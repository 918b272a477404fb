# The program's side of the help viewer: the link that starts the viewer, writes it requests and
# follows what it reports (the lines themselves are help_protocol/'s).
target_sources(tallymere_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/help_link.cpp)
target_link_libraries(tallymere_platform PUBLIC tallymere_help_protocol)
