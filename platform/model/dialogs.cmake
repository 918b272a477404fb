# The shared message dialog and the system beep.
target_sources(tallymere_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/message_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/beep.cpp)
