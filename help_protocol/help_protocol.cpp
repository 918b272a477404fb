/*
 * Turns help requests and viewer reports into text lines and back, keeping no state between calls.
 * The format functions end a line with a line feed while the parse functions expect it already
 * removed, so a caller has to split its input into lines first. File names pass the same bare-name
 * test when written and when read.
 */
#include "help_protocol/help_protocol.h"

#include <charconv>
#include <optional>

namespace tallymere {

std::string formatContextRequest(std::string_view file, int context) {
    if (!isBareFileName(file)) return {};
    std::string line = "context " + std::to_string(context) + ' ';
    line.append(file);
    line += '\n';
    return line;
}

std::string formatQuitRequest() { return "quit\n"; }

namespace {

// A number on a line: decimal digits only, within int.
std::optional<int> parseNumber(std::string_view digits) {
    // This check comes first because from_chars would take a minus sign and stop quietly at the
    // first other character. Leading zeros are fine: "007" is 7.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A number such as 2147483648 has only digits but does not fit an int, and is refused here.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<HelpRequest> parseHelpRequest(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "quit") return HelpRequest{};

    constexpr std::string_view prefix = "context ";
    if (!line.starts_with(prefix)) return std::nullopt;
    line.remove_prefix(prefix.size());

    // The number, one blank, then the file name.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::optional<int> context = parseNumber(line.substr(0, blank));
    // Only the first blank separates, so "context 12 my help.txt" gives 12 and "my help.txt".
    const std::string_view file = line.substr(blank + 1);
    if (!context || !isBareFileName(file)) return std::nullopt;
    return HelpRequest{HelpRequest::Kind::Context, *context, std::string(file)};
}

std::string formatShownReport(int context) { return "shown " + std::to_string(context) + '\n'; }

std::string formatClosedReport() { return "closed\n"; }

std::optional<ViewerReport> parseViewerReport(std::string_view line) {
    if (line == "closed") return ViewerReport{};
    constexpr std::string_view prefix = "shown ";
    if (!line.starts_with(prefix)) return std::nullopt;
    const std::optional<int> context = parseNumber(line.substr(prefix.size()));
    if (!context) return std::nullopt;
    return ViewerReport{ViewerReport::Kind::Shown, *context};
}

bool isBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; unsigned, they let UTF-8 names through.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace tallymere
