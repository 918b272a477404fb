/*
 * Turns the program's arguments into an action and carries it out before any window exists. The
 * parser prints nothing and only fills in a CommandLine; the handler then shows the matching text
 * and picks the exit code. Only an empty argument list gets as far as the display check.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <string>

#include "system/console.h"
#include "system/display.h"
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
        // The emptiness test must come first, because front() on an empty view is undefined. An
        // empty argument is therefore reported as unexpected, and a lone "-" as an unknown option.
        result.error = !first.empty() && first.front() == '-'
                           ? fillIn(tr("unknown option '{1}'"), {first})
                           : fillIn(tr("unexpected argument '{1}'"), {first});
        return result;
    }
    // Reached only after a known option, whose action is overwritten: "--help x" is refused,
    // naming 'x', and prints no help on its own.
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

int handleCommandLine(int argc, char** argv) {
    // With an argc of 0 there is no program name to skip, and starting at argv + 1 would put the
    // range's start past its end.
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
