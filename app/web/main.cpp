// The program in the page. The browser runs the event loop, so main() only starts the program:
// the application object outlives main() (the page's runtime stays alive after it returns),
// and every event afterwards comes from the page.
#include <cstdio>
#include <exception>

#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    static tallymere::TApplication application(argc, argv);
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
