# The application object, forms built from stored layouts, the controls and
# their stored properties.
target_sources(tallymere_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bit_btn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../contract/contrast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/embedded_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/focus_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/guarded_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../contract/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regional_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp)
