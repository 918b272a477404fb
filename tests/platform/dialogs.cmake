tallymere_add_qt_test(message_dialog_test ${CMAKE_CURRENT_LIST_DIR}/message_dialog_test.cpp
                      tallymere_platform)
tallymere_add_qt_test(beep_test ${CMAKE_CURRENT_LIST_DIR}/beep_test.cpp tallymere_platform)
