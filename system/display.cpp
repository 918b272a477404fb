/*
 * Judges from environment variables alone whether Qt has a display to open a window on, and
 * returns an empty string or a translated hint; no connection is tried.
 */
#include "system/display.h"

#include <string_view>

#include "system/translation.h"

namespace tallymere {

std::string missingDisplay([[maybe_unused]] Environment environment) {
#ifdef _WIN32
    return {};
#else
    // A variable set to nothing counts as unset.
    auto set = [&](const char* name) {
        const char* value = environment(name);
        return value != nullptr && *value != '\0';
    };
    const char* platform = environment("QT_QPA_PLATFORM");
    const std::string_view chosen = platform != nullptr ? platform : "";
    // A platform of another kind (offscreen, vnc, ...) needs no display of the session.
    const bool x11 = chosen.empty() || chosen.starts_with("xcb");
    const bool wayland = chosen.empty() || chosen.starts_with("wayland");
    // With no platform chosen, either display will do. With "offscreen" both flags are false and
    // the last clause lets the program start. With "xcb", WAYLAND_DISPLAY alone does not help.
    if ((x11 && set("DISPLAY")) || (wayland && set("WAYLAND_DISPLAY")) || (!x11 && !wayland))
        return {};
    if (!chosen.empty() && x11)
        return tr(
            "tallymere: no display: QT_QPA_PLATFORM is xcb but DISPLAY is not set; set it "
            "to an X server's display, or start the program under Xvfb (Debian package "
            "xvfb: xvfb-run tallymere)\n");
    if (!chosen.empty())
        return tr(
            "tallymere: no display: QT_QPA_PLATFORM is wayland but WAYLAND_DISPLAY is not "
            "set; set it to a Wayland compositor's socket\n");
    return tr(
        "tallymere: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the "
        "session's display, or start the program under Xvfb (Debian package xvfb: "
        "xvfb-run tallymere)\n");
#endif
}

}  // namespace tallymere
