# The layout reader, forms built from layouts (binding, keyboard rules, scaling,
# the application's dispatch), and the controls' own behaviour and look.
tallymere_add_test(layout_reader_test ${CMAKE_CURRENT_LIST_DIR}/layout_reader_test.cpp
  tallymere_platform)
tallymere_add_qt_test(component_class_test ${CMAKE_CURRENT_LIST_DIR}/component_class_test.cpp
  tallymere_platform)
tallymere_add_qt_test(form_test ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp tallymere_platform)
tallymere_add_qt_test(controls_test ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp tallymere_platform)
tallymere_add_qt_test(contrast_test ${CMAKE_CURRENT_LIST_DIR}/../contract/contrast_test.cpp tallymere_platform)
tallymere_add_qt_test(focus_and_keys_test ${CMAKE_CURRENT_LIST_DIR}/focus_and_keys_test.cpp
  tallymere_platform)
tallymere_add_qt_test(line_edit_widget_test ${CMAKE_CURRENT_LIST_DIR}/../qt/line_edit_widget_test.cpp
  tallymere_platform)

# The build tool that writes form classes' fields and bindings from their layouts.
find_program(TALLYMERE_BASH bash REQUIRED)
add_test(NAME form_class_generator_test
         COMMAND ${TALLYMERE_BASH} ${CMAKE_CURRENT_LIST_DIR}/form_class_generator_test.sh
                 $<TARGET_FILE:form_class_generator> ${CMAKE_CXX_COMPILER} ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/form_class_generator_test)

# The line edit's table again on the X11 platform, whose key scheme and mouse
# selection differ from the offscreen platform's.
add_test(NAME line_edit_widget_test_x11
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/on_x11.sh $<TARGET_FILE:line_edit_widget_test>
                 --gtest_brief=1)
set_tests_properties(line_edit_widget_test_x11 PROPERTIES LABELS x11 TIMEOUT 300
                     SKIP_RETURN_CODE 77 ${tallymere_test_properties})
tallymere_add_test(line_edit_buffer_test ${CMAKE_CURRENT_LIST_DIR}/../qt/line_edit_buffer_test.cpp
  tallymere_line_edit_buffer)
# Qt Core makes its users compile position-independent code, which the plain tests' shared
# precompiled header was not made with.
set_target_properties(line_edit_buffer_test PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)

# And under the macOS key scheme, through a test theme that names it (Qt's
# private headers, qt6-base-private-dev): only the cases that compare with
# QLineEdit as they go, since the table's rows are written for the other two.
find_file(TALLYMERE_QPA_THEME_PLUGIN_HEADER qpa/qplatformthemeplugin.h
          PATHS ${Qt6Gui_PRIVATE_INCLUDE_DIRS} NO_DEFAULT_PATH)
if(TARGET Qt6::GuiPrivate AND TALLYMERE_QPA_THEME_PLUGIN_HEADER)
  add_library(tallymere_key_scheme_theme MODULE ${PROJECT_SOURCE_DIR}/tests/support/key_scheme_theme.cpp)
  target_link_libraries(tallymere_key_scheme_theme PRIVATE Qt6::Gui Qt6::GuiPrivate)
  set(tallymere_test_plugins ${CMAKE_CURRENT_BINARY_DIR}/qt-plugins)
  set_target_properties(tallymere_key_scheme_theme PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${tallymere_test_plugins}/platformthemes)
  add_dependencies(line_edit_widget_test tallymere_key_scheme_theme)
  add_test(NAME line_edit_widget_test_mac_keys
           COMMAND line_edit_widget_test --gtest_brief=1
                   --gtest_filter=LineEditTest.EveryBoundKeyEndsAsInQLineEdit:Cases/LineEditLook.*:Cases/LineEditMouse.*:Cases/LineEditInputMethod.*)
  set_tests_properties(line_edit_widget_test_mac_keys PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_PLATFORMTHEME=tallymere-keys;QT_PLUGIN_PATH=${tallymere_test_plugins};TALLYMERE_KEY_SCHEME=mac;XDG_RUNTIME_DIR=${tallymere_test_runtime_dir}"
    ${tallymere_test_properties})
else()
  message(STATUS "Qt's private headers not found: no line edit test under the macOS key scheme")
endif()
