#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

// What the program's arguments ask for. The program takes two options, --help and --version,
// each of which prints its text and ends the program; anything else is a mistake that ends it
// with exit code 2. With no arguments the window opens.
struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };
    Action action = Action::OpenWindow;
    std::string error;  // for Refuse: the one-line complaint, without the usage
};

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// The text --help prints, ending in a line break.
std::string usageText();
// The text --version prints, ending in a line break.
std::string versionText();

// Runs the arguments' action up to the window: prints the help, the version or the complaint
// and the usage (on a console, or in a message box where the program has none), or says that
// there is no display. Returns the exit code when the program ends here, or -1 when the
// window is to open.
int handleCommandLine(int argc, char** argv);

}  // namespace tallymere
