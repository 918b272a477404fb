# The help link against a fake viewer.
add_executable(fake_help_viewer ${CMAKE_CURRENT_LIST_DIR}/fake_help_viewer.cpp)
tallymere_add_qt_test(help_link_test ${CMAKE_CURRENT_LIST_DIR}/help_link_test.cpp tallymere_platform)
target_compile_definitions(help_link_test PRIVATE
  TALLYMERE_FAKE_VIEWER="$<TARGET_FILE:fake_help_viewer>")
add_dependencies(help_link_test fake_help_viewer)

# The glyphs come with tallymere_platform; the icon belongs to the program, so
# the test has it built in under the same name.
tallymere_add_test(images_test ${CMAKE_CURRENT_LIST_DIR}/images_test.cpp tallymere_platform)
tallymere_embed(images_test icons ${PROJECT_SOURCE_DIR}/app/MAINICON.xpm)

# The link against viewers that misbehave; the same test runs in the Windows build.
add_executable(bad_help_viewer ${CMAKE_CURRENT_LIST_DIR}/bad_help_viewer.cpp)
tallymere_add_qt_test(help_link_bad_viewer_test
  ${CMAKE_CURRENT_LIST_DIR}/help_link_bad_viewer_test.cpp tallymere_platform)
target_compile_definitions(help_link_bad_viewer_test PRIVATE
  TALLYMERE_BAD_VIEWER="$<TARGET_FILE:bad_help_viewer>")
add_dependencies(help_link_bad_viewer_test bad_help_viewer)
