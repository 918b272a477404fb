# tallymere_form_class(TARGET LAYOUT): the layout half of a form class, written at build time
# from its stored layout by platform/model/tools/form_class_generator.cpp. For main_window/Form1.layout
# holding `object Form1: TForm1` it is the class TForm1Layout in "main_window/form1_layout.h",
# which TARGET and everything linking it can include. Further files are variants of the layout
# for other screens (Form1.narrow.layout), which the generator checks against it.

# The generator runs on the build machine.
include(${PROJECT_SOURCE_DIR}/cmake/host_tool.cmake)
tallymere_host_tool(form_class_generator
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools/form_class_generator.cpp
          ${CMAKE_CURRENT_LIST_DIR}/layout_reader.cpp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/layout_reader.h
          ${CMAKE_CURRENT_LIST_DIR}/component_classes.def)

# Seen from every folder that calls the function below.
set_property(GLOBAL PROPERTY TALLYMERE_FORM_GENERATOR ${form_class_generator_COMMAND})

function(tallymere_form_class target layout)
  get_property(generator GLOBAL PROPERTY TALLYMERE_FORM_GENERATOR)
  get_filename_component(path ${layout} ABSOLUTE)
  get_filename_component(name ${layout} NAME_WE)
  string(TOLOWER ${name} lower)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/generated)
  set(output ${root}/${folder}/${lower}_layout.h)
  set(variants "")
  foreach(variant IN LISTS ARGN)
    get_filename_component(variant_path ${variant} ABSOLUTE)
    list(APPEND variants ${variant_path})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/${folder}
    COMMAND ${generator} ${path} ${variants} ${output}
    DEPENDS ${generator} ${path} ${variants}
    COMMENT "Writing the form class of ${folder}/${name}.layout"
    VERBATIM)
  if(TARGET form_class_generator_host)
    add_dependencies(${target} form_class_generator_host)
  endif()
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PUBLIC ${root})
endfunction()
