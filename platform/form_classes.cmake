# tallymere_form_class(TARGET LAYOUT): the layout half of a form class, written at build time
# from its stored layout by platform/tools/form_class_generator.cpp. For main_window/Form1.layout
# holding `object Form1: TForm1` it is the class TForm1Layout in "main_window/form1_layout.h",
# which TARGET and everything linking it can include.

# The generator runs on the build machine: in a cross build it is built with the host's compiler.
set(tallymere_form_generator_sources
    ${CMAKE_CURRENT_LIST_DIR}/tools/form_class_generator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_reader.cpp)
if(CMAKE_CROSSCOMPILING)
  find_program(TALLYMERE_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(tallymere_form_generator ${CMAKE_BINARY_DIR}/host/form_class_generator)
  add_custom_command(
    OUTPUT ${tallymere_form_generator}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${TALLYMERE_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR}
            ${tallymere_form_generator_sources} -o ${tallymere_form_generator}
    DEPENDS ${tallymere_form_generator_sources}
            ${CMAKE_CURRENT_LIST_DIR}/layout_reader.h
            ${CMAKE_CURRENT_LIST_DIR}/component_classes.def
    COMMENT "Building the host tool form_class_generator")
  add_custom_target(tallymere_form_generator_host DEPENDS ${tallymere_form_generator})
else()
  add_executable(form_class_generator ${tallymere_form_generator_sources})
  target_include_directories(form_class_generator PRIVATE ${PROJECT_SOURCE_DIR})
  set(tallymere_form_generator form_class_generator)  # CMake runs and depends on the target
endif()
# Seen from every folder that calls the function below.
set_property(GLOBAL PROPERTY TALLYMERE_FORM_GENERATOR ${tallymere_form_generator})

function(tallymere_form_class target layout)
  get_property(generator GLOBAL PROPERTY TALLYMERE_FORM_GENERATOR)
  get_filename_component(path ${layout} ABSOLUTE)
  get_filename_component(name ${layout} NAME_WE)
  string(TOLOWER ${name} lower)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/generated)
  set(output ${root}/${folder}/${lower}_layout.h)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/${folder}
    COMMAND ${generator} ${path} ${output}
    DEPENDS ${generator} ${path}
    COMMENT "Writing the form class of ${folder}/${name}.layout"
    VERBATIM)
  if(TARGET tallymere_form_generator_host)
    add_dependencies(${target} tallymere_form_generator_host)
  endif()
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PUBLIC ${root})
endfunction()
