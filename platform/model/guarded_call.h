#pragma once

#include <exception>
#include <string>

namespace tallymere {

// What a guarded call caught: the error itself, its message (what() of a standard exception,
// else "An unknown error occurred") and whether it was a standard exception.
struct CaughtError {
    std::exception_ptr error;
    std::string message;
    bool standard = false;
};

}  // namespace tallymere

// The program's only catch: the event dispatch, the message dialog's help request and the start
// run their work through it, so that the page, which catches only inside the functions it names,
// names this one. It runs body(context) and returns true when that returned, or false with what
// it threw in caught. The body is a plain function, not a std::function, so that no helper of
// the library stands between it and the call (the page puts aside the stack of a dialog opened
// in a handler, and only through the functions it names). The C name is the one the page's build
// names and exports, so a rename fails its link.
extern "C" bool tallymere_guarded_call(void (*body)(void*), void* context,
                                       tallymere::CaughtError* caught);

