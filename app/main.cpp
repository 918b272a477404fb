#include <exception>
#include <string>

#include "app/command_line.h"
#include "system/session_bus.h"
#include "app/startup.h"
#include "platform/model/application.h"
#include "system/console.h"
#include "system/language.h"

namespace {
#ifdef _WIN32
constexpr const char* kNoWindowHint = " (under Wine: no X server answers at DISPLAY)";
#else
constexpr const char* kNoWindowHint = "";
#endif
}  // namespace

int main(int argc, char** argv) {
    tallymere::useUserLanguage();
    // --help, --version, a mistaken argument and a missing display end the program here,
    // before the window system is asked for anything.
    if (const int status = tallymere::handleCommandLine(argc, argv); status >= 0) return status;
    tallymere::keepSessionBusFromAutolaunching();
    try {
        tallymere::TApplication application(argc, argv);
        return tallymere::startUpAndRun(application);
    } catch (const std::exception& error) {
        // The window system refused a window: on Windows under Wine, what happens when no X
        // server answers at the display.
        tallymere::native::tellStarter(std::string("tallymere: the window cannot be opened: ") +
                                           error.what() + kNoWindowHint + "\n",
                                       true);
        return 1;
    }
}
