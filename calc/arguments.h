#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/statistics.h"

namespace tallymere::calc {

// What the command line asks for.
struct Arguments {
    enum class Action { Help, Version, Statistic, Roster };
    Action action = Action::Help;
    std::optional<char> decimalSeparator;  // none: the regional setting's
    const Statistic* statistic = nullptr;  // Action::Statistic
    std::vector<std::string_view> values;  // Action::Statistic, in the window's tab order
    std::string_view file;                 // Action::Roster; empty or "-": standard input
};

// The arguments after the program's name, or why they cannot be used (a message for the
// line before the usage). Long options only, so that a value like "-5" is a value; "--" ends
// the options.
struct ParsedArguments {
    std::optional<Arguments> arguments;
    std::string error;
};
ParsedArguments parseArguments(std::span<const std::string_view> args);

// The synopsis, as shown on bad arguments and at the head of the help.
std::string usageText();
// The whole help: synopsis, statistics with their values, CSV columns, options, exit codes.
std::string helpText();

}  // namespace tallymere::calc
