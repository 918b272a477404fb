#pragma once

namespace tallymere {

// The session-bus address the program uses when its environment names none: the Unix-socket
// transport at /dev/null, which is never a socket, so that a connection fails at once.
inline constexpr const char* kNoSessionBusAddress = "unix:path=/dev/null";

// Keeps the D-Bus library from starting a session bus of its own. With no address in
// DBUS_SESSION_BUS_ADDRESS the library takes the user's bus, the socket XDG_RUNTIME_DIR/bus
// that a systemd user session makes, and where there is none runs "dbus-launch --autolaunch"
// to find or start one. Nothing in the program needs a session bus that the desktop did not
// give it, so an unset or empty address is left to the library (an empty one unset) where the
// user's bus is there, and becomes kNoSessionBusAddress where it is not. A set address is left
// alone. Call it before the application object is made; programs the program starts (the help
// viewer) inherit it.
void keepSessionBusFromAutolaunching();

}  // namespace tallymere
