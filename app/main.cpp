#include "app/command_line.h"
#include "system/session_bus.h"
#include "app/startup.h"
#include "platform/model/application.h"
#include "system/language.h"

int main(int argc, char** argv) {
    tallymere::useUserLanguage();
    // --help, --version, a mistaken argument and a missing display end the program here,
    // before the window system is asked for anything.
    if (const int status = tallymere::handleCommandLine(argc, argv); status >= 0) return status;
    tallymere::keepSessionBusFromAutolaunching();
    tallymere::TApplication application(argc, argv);
    return tallymere::startUpAndRun(application);
}
