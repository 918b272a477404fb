#include "app/startup.h"

#include <cstdio>
#include <exception>

#include "app/post.h"
#include "main_window/form1.h"
#include "platform/contract/native.h"
#include "platform/model/guarded_call.h"

namespace tallymere {

void startUp(TApplication& application) {
    application.setTitle("Tallymere");
    application.CreateForm(Form1);
    native::startPause();
    application.CreateForm(Postf);
    native::startPause();
}

int startUpAndRun(TApplication& application) {
    CaughtError failure;
    const auto start = [](void* a) { startUp(*static_cast<TApplication*>(a)); };
    if (!tallymere_guarded_call(start, &application, &failure)) {
        if (!failure.standard) std::rethrow_exception(failure.error);
        std::fprintf(stderr, "tallymere: %s\n", failure.message.c_str());
        return 1;
    }
    // The main window is made as it is shown: a window system that refuses it is the caller's
    // to report.
    application.Run();
    return 0;
}

}  // namespace tallymere
