#include "app/command_line.h"

#include <cstdlib>
#include <string>

#include "platform/contract/backend.h"
#include "system/translation.h"

namespace tallymere {

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine result;
    if (arguments.empty()) return result;
    const std::string_view first = arguments.front();
    const bool alone = arguments.size() == 1;
    if (first == "--help" || first == "-h") {
        result.action = CommandLine::Action::ShowHelp;
    } else if (first == "--version") {
        result.action = CommandLine::Action::ShowVersion;
    } else {
        result.action = CommandLine::Action::Refuse;
        result.error = !first.empty() && first.front() == '-'
                           ? fillIn(tr("unknown option '{1}'"), {first})
                           : fillIn(tr("unexpected argument '{1}'"), {first});
        return result;
    }
    if (!alone) {
        result.action = CommandLine::Action::Refuse;
        result.error = fillIn(tr("unexpected argument '{1}' after {2}"), {arguments[1], first});
    }
    return result;
}

std::string usageText() {
    return tr(
        "Usage: tallymere [--help | --version]\n"
        "A calculator for baseball statistics: opens its window, which holds eight "
        "calculators.\n"
        "\n"
        "  -h, --help   print this text and exit\n"
        "  --version    print the version and exit\n");
}

std::string versionText() { return "tallymere " TALLYMERE_VERSION "\n"; }

std::string missingDisplay([[maybe_unused]] Environment environment) {
#ifdef _WIN32
    return {};
#else
    auto set = [&](const char* name) {
        const char* value = environment(name);
        return value != nullptr && *value != '\0';
    };
    const char* platform = environment("QT_QPA_PLATFORM");
    const std::string_view chosen = platform != nullptr ? platform : "";
    // A platform of another kind (offscreen, vnc, ...) needs no display of the session.
    const bool x11 = chosen.empty() || chosen.starts_with("xcb");
    const bool wayland = chosen.empty() || chosen.starts_with("wayland");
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

int handleCommandLine(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
        case CommandLine::Action::ShowHelp:
            return native::tellStarter(usageText(), false) ? 0 : 1;
        case CommandLine::Action::ShowVersion:
            return native::tellStarter(versionText(), false) ? 0 : 1;
        case CommandLine::Action::Refuse:
            native::tellStarter("tallymere: " + line.error + "\n" + usageText(), true);
            return 2;
        case CommandLine::Action::OpenWindow:
            break;
    }
    const std::string display =
        missingDisplay([](const char* name) -> const char* { return std::getenv(name); });
    if (!display.empty()) {
        native::tellStarter(display, true);
        return 1;
    }
    return -1;
}

}  // namespace tallymere
