#include "system/session_bus.h"

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallymere {

#ifdef _WIN32
// Windows has no session bus.
void keepSessionBusFromAutolaunching() {}
#else
namespace {

// What the D-Bus library takes for the user's bus when no address is given: a socket named
// "bus" in XDG_RUNTIME_DIR that belongs to the user, as a systemd user session makes it.
bool userBusExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat status {};
    const std::string path = std::string(runtime) + "/bus";
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

}  // namespace

void keepSessionBusFromAutolaunching() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The library takes an empty address for none at all.
    if (address != nullptr && *address != '\0') return;
    if (userBusExists())
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBusAddress, 1);
}
#endif

}  // namespace tallymere
