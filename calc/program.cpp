/*
 * Turns the parsed arguments into one action and its exit code. Help and version print at once; a
 * single statistic and a roster first get their decimal separator, then go to runStatistic or
 * runRosterFile. Answers go to `out` and complaints to `err`, and an answer counts as given only
 * once `out` has been flushed without error.
 */
#include "calc/program.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/arguments.h"
#include "calc/byte_source.h"
#include "calc/calculation.h"
#include "calc/roster.h"
#include "calc/statistics.h"
#include "engine/messages.h"
#include "system/regional_separator.h"
#include "system/translation.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#ifndef TALLYMERE_VERSION
#error "the build names the version in TALLYMERE_VERSION"
#endif

namespace tallymere::calc {
namespace {

// A dialog's text as lines of the terminal: its CR LF becomes a line break.
void writeMessage(std::FILE* err, std::string_view message) {
    // Only a CR directly before an LF is dropped, so "a\r\nb" prints as two lines while a lone CR
    // stays.
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        text += message[i];
    }
    std::fprintf(err, "%s\n", text.c_str());
}

// Standard output flushed; false, with the reason on the standard error, when the output
// could not be written (a full disk, a closed pipe).
bool outputWritten(std::FILE* out, std::FILE* err) {
    // Cleared first so that an errno left by some earlier call is not reported as the reason.
    // ferror also catches a write that failed before this flush, when nothing may be left for
    // fflush to fail on.
    errno = 0;
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return true;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(err, "tallymere-calc: %s: %s\n", tr("the output cannot be written").c_str(),
                 std::strerror(error));
    return false;
}

int runStatistic(const Arguments& arguments, std::FILE* out, std::FILE* err,
                 const CalcOptions& options) {
    // Needs arguments.statistic to be set and at least inputCount values, since both are used
    // below without a check.
    const Statistic& statistic = *arguments.statistic;
    // The window's list offers no other thirds, so the engine is never asked about them.
    std::vector<std::string_view> values = arguments.values;
    // For "era" the inputs are innings, thirds and earned runs, so only values[1] is looked at: "
    // 1 " becomes "1", while "3" ends the run. An empty text is refused too, whereas a roster's
    // empty thirds cell counts as "0".
    for (std::size_t i = 0; i < statistic.inputCount; ++i) {
        if (statistic.inputs[i] != Input::Thirds) continue;
        const std::optional<std::string_view> thirds = thirdsValue(values[i]);
        if (!thirds) {
            std::fprintf(err, "tallymere-calc: %s\n", thirdsProblem(values[i]).c_str());
            return kExitUnusable;
        }
        values[i] = *thirds;
    }
    const CalcOutcomeInPlace outcome = CalculateInPlace(statistic.kind, values, options);
    switch (outcome.kind) {
        case CalcOutcome::Kind::Answer: {
            const std::string_view answer = shownAnswer(outcome);
            // The length goes along because a string_view need not end in a NUL.
            std::fprintf(out, "%.*s\n", static_cast<int>(answer.size()), answer.data());
            return outputWritten(out, err) ? kExitAnswer : kExitUnusable;
        }
        case CalcOutcome::Kind::RuleWarning:
            writeMessage(err, translate(ruleWarningText(statistic.kind)));
            return kExitRule;
        case CalcOutcome::Kind::InputError:
            writeMessage(err, translate(inputErrorText(statistic.kind)));
            return kExitUnusable;
    }
    return kExitUnusable;
}

int runRosterFile(const Arguments& arguments, std::FILE* in, std::FILE* out, std::FILE* err,
                  const CalcOptions& options) {
    const bool standardInput = arguments.file.empty() || arguments.file == "-";
    std::FILE* file = in;
    std::string name = tr("(standard input)");
    if (!standardInput) {
        name = std::string(arguments.file);
        file = std::fopen(name.c_str(), "rb");
        if (file == nullptr) {
            std::fprintf(err, "tallymere-calc: %s: %s\n", name.c_str(), std::strerror(errno));
            return kExitUnusable;
        }
    }
#ifdef _WIN32
    // Records keep the line endings they came with, so neither stream may translate them.
    if (standardInput) _setmode(_fileno(file), _O_BINARY);
    // In text mode a record's CR LF would leave as CR CR LF. A named file needs no such switch,
    // being opened with "rb".
    _setmode(_fileno(out), _O_BINARY);
#endif
    FileSource source(file);
    // Input that arrives in pieces has each row flushed, so a reader at the other end of a pipe is
    // not kept waiting for a full buffer.
    const int code = runRoster(source, name, out, err, options,
                               source.arrivesInPieces() ? Flushing::EachRow : Flushing::InBlocks);
    // Only the file opened here is closed; `in` stays the caller's.
    if (!standardInput) std::fclose(file);
    return code;
}

}  // namespace

int runProgram(std::span<const std::string_view> args, std::FILE* in, std::FILE* out,
               std::FILE* err) {
    const ParsedArguments parsed = parseArguments(args);
    if (!parsed.arguments) {
        // Without arguments the parse has failed, and its error is printed ahead of the usage
        // text.
        std::fprintf(err, "tallymere-calc: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return kExitUnusable;
    }
    const Arguments& arguments = *parsed.arguments;
    switch (arguments.action) {
        case Arguments::Action::Help:
            std::fputs(helpText().c_str(), out);
            return outputWritten(out, err) ? kExitAnswer : kExitUnusable;
        case Arguments::Action::Version:
            std::fputs("tallymere-calc " TALLYMERE_VERSION "\n", out);
            return outputWritten(out, err) ? kExitAnswer : kExitUnusable;
        case Arguments::Action::Statistic:
        case Arguments::Action::Roster:
            break;
    }
    // value_or takes a ready value, so the regional setting is read even when the command line
    // names a separator.
    const CalcOptions options{
        .decimalSeparator = arguments.decimalSeparator.value_or(regionalDecimalSeparator())};
    if (arguments.action == Arguments::Action::Statistic)
        return runStatistic(arguments, out, err, options);
    return runRosterFile(arguments, in, out, err, options);
}

}  // namespace tallymere::calc
