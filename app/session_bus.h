#pragma once

namespace tallymere {

// The session-bus address the program uses when its environment names none: the Unix-socket
// transport at /dev/null, which is never a socket, so that a connection fails at once.
inline constexpr const char* kNoSessionBusAddress = "unix:path=/dev/null";

// Keeps the D-Bus library from starting a session bus of its own. With no address in
// DBUS_SESSION_BUS_ADDRESS the library runs "dbus-launch --autolaunch" to find or start one;
// nothing in the program needs a session bus that the desktop did not give it, so an unset or
// empty address becomes kNoSessionBusAddress. A set address is left alone. Call it before the
// application object is made; programs the program starts (the help viewer) inherit it.
void keepSessionBusFromAutolaunching();

}  // namespace tallymere
