#include "app/session_bus.h"

#include <cstdlib>

namespace tallymere {

#ifdef _WIN32
// Windows has no session bus.
void keepSessionBusFromAutolaunching() {}
#else
void keepSessionBusFromAutolaunching() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The library takes an empty address for none at all.
    if (address == nullptr || *address == '\0')
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBusAddress, 1);
}
#endif

}  // namespace tallymere
