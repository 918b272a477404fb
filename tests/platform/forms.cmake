# The layout reader, forms built from layouts (binding, keyboard rules, scaling,
# the application's dispatch), and the controls' own behaviour and look.
tallymere_add_test(layout_reader_test ${CMAKE_CURRENT_LIST_DIR}/layout_reader_test.cpp
  tallymere_platform)
tallymere_add_qt_test(component_class_test ${CMAKE_CURRENT_LIST_DIR}/component_class_test.cpp
  tallymere_platform)
tallymere_add_qt_test(form_test ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp tallymere_platform)
tallymere_add_qt_test(controls_test ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp tallymere_platform)
tallymere_add_qt_test(contrast_test ${CMAKE_CURRENT_LIST_DIR}/contrast_test.cpp tallymere_platform)
tallymere_add_qt_test(focus_and_keys_test ${CMAKE_CURRENT_LIST_DIR}/focus_and_keys_test.cpp
  tallymere_platform)
tallymere_add_qt_test(line_edit_widget_test ${CMAKE_CURRENT_LIST_DIR}/line_edit_widget_test.cpp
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
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/on_x11.sh $<TARGET_FILE:line_edit_widget_test>
                 --gtest_brief=1)
set_tests_properties(line_edit_widget_test_x11 PROPERTIES LABELS x11 TIMEOUT 300
                     SKIP_RETURN_CODE 77 ${tallymere_test_properties})
tallymere_add_test(line_edit_buffer_test ${CMAKE_CURRENT_LIST_DIR}/line_edit_buffer_test.cpp
  tallymere_line_edit_buffer)
# Qt Core makes it position-independent (-fPIC), unlike the plain tests' precompiled header,
# which GCC would refuse with a warning.
set_target_properties(line_edit_buffer_test PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
