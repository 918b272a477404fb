#include <cstdio>
#include <exception>

#include "app/session_bus.h"
#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    tallymere::keepSessionBusFromAutolaunching();
    tallymere::TApplication application(argc, argv);
    try {
        tallymere::startUp(application);
        application.Run();
    } catch (const std::exception& error) {
        // Only a broken build gets here: a stored layout that does not load.
        std::fprintf(stderr, "tallymere: %s\n", error.what());
        return 1;
    }
    return 0;
}
