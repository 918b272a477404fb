tallymere_add_qt_test(platform_qt_form_peer_test ${CMAKE_CURRENT_LIST_DIR}/../qt/form_peer_test.cpp
                      tallymere_platform)
tallymere_add_qt_test(beep_test ${CMAKE_CURRENT_LIST_DIR}/beep_test.cpp tallymere_platform)
