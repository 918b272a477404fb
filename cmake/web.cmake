# The browser build's settings (TALLYMERE_BACKEND web): the engine, the component model over the
# page's DOM (platform/web/) and the calculator, compiled to WebAssembly with emscripten, and the
# page's static files in build-web/web/. No Qt is looked up.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web backend builds with emscripten: configure with the web preset "
                      "(cmake --preset web)")
endif()

# The component model catches what escapes an event handler, and the form loader reports a
# broken layout by an exception: C++ exceptions are on (emscripten leaves them off by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Catching through JavaScript costs a call out of the module and back for every call that may
# throw past a destructor; only the program's one catching function is built so (every catch of
# the event dispatch, the message dialog's help request and the start goes through it, see
# platform/model/guarded_call.h). An exception runs no destructors on its way to it: that leaks
# what those frames held, which happens only when an event handler fails. The function keeps its
# C name and is exported, so a rename fails the link instead of turning the catching off;
# tests/web/throwing.test.js throws through it.
set(tallymere_catching tallymere_guarded_call)
add_compile_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=['${tallymere_catching}']")
add_link_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=['${tallymere_catching}']"
                 "-Wl,--export=${tallymere_catching}")

# emscripten's JavaScript optimiser, run while linking, needs Debian's acorn, which node finds
# only with NODE_PATH: the link gets it, however the build is started.
set(TALLYMERE_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds Debian's acorn (node-acorn)")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TALLYMERE_NODE_PATH})
