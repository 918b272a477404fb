#include "app/startup.h"

#include <cstdio>
#include <exception>

#include "app/post.h"
#include "main_window/form1.h"
#include "platform/contract/native.h"

namespace tallymere {

void startUp(TApplication& application) {
    application.setTitle("Tallymere");
    application.CreateForm(Form1);
    native::startPause();
    application.CreateForm(Postf);
    native::startPause();
}

int startUpAndRun(TApplication& application) {
    try {
        startUp(application);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tallymere: %s\n", error.what());
        return 1;
    }
    // The main window is made as it is shown: a window system that refuses it is the caller's
    // to report.
    application.Run();
    return 0;
}

}  // namespace tallymere
