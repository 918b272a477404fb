/*
 * Runs a plain function inside a try block and turns whatever it throws into a false return with
 * caught filled in; when the body returns normally, caught is left untouched.
 */
#include "platform/model/guarded_call.h"

// Never inlined: the page catches only inside the function of this name.
extern "C" __attribute__((noinline)) bool tallymere_guarded_call(void (*body)(void*), void* context,
                                                                 tallymere::CaughtError* caught) {
    try {
        body(context);
        return true;
    } catch (const std::exception& error) {
        caught->error = std::current_exception();
        caught->message = error.what();
        caught->standard = true;
    } catch (...) {
        // The pointer keeps the original error even though it offers no what().
        caught->error = std::current_exception();
        caught->message = "An unknown error occurred";
        caught->standard = false;
    }
    return false;
}
