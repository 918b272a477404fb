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
# throw past a destructor; only the functions that catch are built so. An exception runs no
# destructors on its way to them: that leaks what those frames held, which happens only when an
# event handler fails. These are mangled names, which a rename or a change of parameters alters
# without a word from the compiler: tests/web/throwing.test.js throws through the dispatch and
# fails when its catching is gone.
set(tallymere_catching
  _ZN9tallymere13dispatchEventERKNSt3__28functionIFvPNS_7TObjectEEEES3_
  _ZN9tallymere12_GLOBAL__N_18Question11requestHelpEi
  _ZN9tallymere13startUpAndRunERNS_12TApplicationE)
list(JOIN tallymere_catching "','" tallymere_catching)
add_compile_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=['${tallymere_catching}']")
add_link_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=['${tallymere_catching}']")

# emscripten's JavaScript optimiser, run while linking, needs Debian's acorn, which node finds
# only with NODE_PATH: the link gets it, however the build is started.
set(TALLYMERE_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds Debian's acorn (node-acorn)")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TALLYMERE_NODE_PATH})
