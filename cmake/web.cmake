# The browser build (TALLYMERE_BACKEND web): the engine, the component model over the page's DOM
# (platform/web/) and the calculator, compiled to WebAssembly with emscripten, and the page's
# static files in build-web/web/. No Qt is looked up.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web backend builds with emscripten: configure with the web preset "
                      "(cmake --preset web)")
endif()

# The component model catches what escapes an event handler, and the form loader reports a
# broken layout by an exception: C++ exceptions are on (emscripten leaves them off by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/embed.cmake)

add_subdirectory(engine)
add_subdirectory(help_protocol)
add_subdirectory(platform)  # the component model, with the web backend in platform/web
add_subdirectory(help_viewer)  # its core only: the help file reader and the viewer session
add_subdirectory(main_window)
add_subdirectory(app)  # the program and the page in app/web
if(BUILD_TESTING)
  add_subdirectory(bench/web)  # the page's benchmark and its plain yardstick
endif()
