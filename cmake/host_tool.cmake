# tallymere_host_tool(NAME SOURCES file... [DEPENDS file...]): a build tool that runs on the build
# machine while the programs are built. In a cross build it is made with the host's compiler
# (standard C++ only, the sources and the headers DEPENDS names); otherwise it is an executable
# target of the build. Sets NAME_COMMAND in the caller's scope to what a custom command runs and
# depends on; in a cross build the target NAME_host makes the tool, for add_dependencies.
include_guard(GLOBAL)

function(tallymere_host_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  if(CMAKE_CROSSCOMPILING)
    find_program(TALLYMERE_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(program ${CMAKE_BINARY_DIR}/host/${name})
    add_custom_command(
      OUTPUT ${program}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
      COMMAND ${TALLYMERE_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR} ${arg_SOURCES}
              -o ${program}
      DEPENDS ${arg_SOURCES} ${arg_DEPENDS}
      COMMENT "Building the host tool ${name}")
    add_custom_target(${name}_host DEPENDS ${program})
  else()
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set(program ${name})  # CMake runs the target's file and depends on the target
  endif()
  set(${name}_COMMAND ${program} PARENT_SCOPE)
endfunction()
