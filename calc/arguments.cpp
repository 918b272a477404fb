/*
 * Turns the command line into a request for help, the version, one statistic or a CSV roster, and
 * builds the usage and help texts. The parser handles options as it meets them and collects the
 * other arguments as words, whose meaning is settled only after the loop because --csv may stand
 * before or after them. A refusal carries a message and no request. The file name and the values
 * are views into the caller's arguments, which must outlive the result.
 */
#include "calc/arguments.h"

#include "system/translation.h"

namespace tallymere::calc {
namespace {

constexpr std::string_view kSeparatorOption = "--decimal-separator";

// Joins the column names in capitals, so at_bats becomes AT_BATS. The shift from 'a' to 'A' holds
// only for a to z, so a column name may contain nothing but lower-case letters and underscores.
std::string valuesOf(const Statistic& statistic) {
    std::string names;
    for (const Input input : statistic.inputList()) {
        if (!names.empty()) names += ' ';
        for (const char c : columnName(input))
            names += c == '_' ? '_' : static_cast<char>(c - 'a' + 'A');
    }
    return names;
}

// One character of ASCII that can stand in a number's text.
bool usableSeparator(std::string_view text) {
    // A byte of 0x80 or above fails either way: as a signed char it is negative, as an unsigned
    // one it is not below 0x7F. A character that UTF-8 writes in two bytes fails on the length.
    return text.size() == 1 && text[0] > ' ' && text[0] < 0x7F;
}

}  // namespace

ParsedArguments parseArguments(std::span<const std::string_view> args) {
    Arguments result;
    bool roster = false;
    bool fileGiven = false;
    std::vector<std::string_view> words;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !arg.starts_with("--")) {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            // Returns at once, so arguments after --help go unchecked, while a bad option before
            // it has already been refused.
            result.action = Arguments::Action::Help;
            return {result, {}};
        } else if (arg == "--version") {
            result.action = Arguments::Action::Version;
            return {result, {}};
        } else if (arg == "--csv") {
            roster = true;
            // The file, when one follows that is no option.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                // The increment consumes the name, which would otherwise be collected as a word
                // too. A lone - passes the test and is stored as the file.
                result.file = args[++i];
                fileGiven = true;
            }
        } else if (arg == kSeparatorOption ||
                   arg.starts_with(std::string(kSeparatorOption) + "=")) {
            std::string_view value;
            if (arg == kSeparatorOption) {
                if (i + 1 == args.size()) return {{}, tr("--decimal-separator needs a character")};
                // The next argument is taken whatever it looks like: in "--decimal-separator
                // --csv" the value is "--csv", which the length check refuses.
                value = args[++i];
            } else {
                // Skips the name and the equals sign; with nothing after the sign the value is
                // empty and refused below.
                value = arg.substr(kSeparatorOption.size() + 1);
            }
            if (!usableSeparator(value))
                return {{},
                        fillIn(tr("--decimal-separator takes one ASCII character, not \"{1}\""),
                               {value})};
            result.decimalSeparator = value[0];
        } else {
            return {{}, fillIn(tr("unknown option {1}"), {arg})};
        }
    }

    if (roster) {
        // One word can still be the file when --csv itself took none, as in "roster.csv --csv" or
        // "--csv -- --odd.csv".
        if (!words.empty()) {
            if (fileGiven || words.size() > 1)
                return {{}, tr("--csv reads one file, and takes no statistic")};
            result.file = words.front();
        }
        result.action = Arguments::Action::Roster;
        return {result, {}};
    }
    if (words.empty()) return {{}, tr("no statistic given")};
    result.statistic = findStatistic(words.front());
    if (result.statistic == nullptr)
        return {{}, fillIn(tr("unknown statistic \"{1}\""), {words.front()})};
    // The first word named the statistic; the rest stay text and are only counted here, not read
    // as numbers.
    result.values.assign(words.begin() + 1, words.end());
    if (result.values.size() != result.statistic->inputCount) {
        return {{},
                fillIn(tr("{1} takes {2} values ({3}), not {4}"),
                       {result.statistic->name, std::to_string(result.statistic->inputCount),
                        valuesOf(*result.statistic), std::to_string(result.values.size())})};
    }
    result.action = Arguments::Action::Statistic;
    return {result, {}};
}

std::string usageText() {
    return tr(
        "Usage: tallymere-calc [--decimal-separator C] STAT VALUE...\n"
        "       tallymere-calc [--decimal-separator C] --csv [FILE]\n"
        "       tallymere-calc --help | --version\n");
}

std::string helpText() {
    std::string text = usageText();
    text += '\n';
    text += translate(
        "Calculates one baseball statistic as the Tallymere window does, or one for every row\n"
        "of a roster in CSV.\n");
    text += '\n';
    text += translate("Statistics and their values, in the order of the window's boxes:\n");
    for (const Statistic& statistic : statistics()) {
        std::string line = "  " + std::string(statistic.name);
        // Two blanks and the name are padded to eight columns, so a three-letter name gets three
        // blanks behind it. A name longer than six characters would be cut.
        line.resize(8, ' ');
        text += line + valuesOf(statistic) + '\n';
    }
    text += translate(
        "Values are whole numbers as the window's boxes take them: leading blanks, a sign, or\n"
        "hexadecimal after $, x or 0x. THIRDS is 0, 1 or 2.\n"
        "\n"
        "--csv reads FILE, or standard input when FILE is missing or -, and writes every row\n"
        "back with a column added for each statistic its header allows, and a notes column.\n"
        "Header names, in any case: wins losses at_bats hits plate_appearances times_on_base\n"
        "total_bases innings thirds earned_runs strikeouts walks hits_allowed.\n"
        "\n"
        "Options:\n"
        "  --decimal-separator C  write answers with C as the decimal separator (default: the\n"
        "                         regional setting's)\n"
        "  --csv [FILE]           calculate a roster\n"
        "  --help                 show this help\n"
        "  --version              show the version\n"
        "\n"
        "Exit status: 0 an answer (with --csv: every cell answered or left empty for a\n"
        "statistic the row gives no numbers for); 1 the numbers break the statistic's rule\n"
        "(with --csv: a row has a note or is malformed); 2 the values cannot be used, or the\n"
        "command line, the file or its header cannot.\n");
    return text;
}

}  // namespace tallymere::calc
