/*
 * Writes and reads the help viewer's request lines. The format functions end a line with a line
 * feed, which must be gone before parseHelpRequest gets it. isBareFileName is a separate test, not
 * part of parsing.
 */
#include "platform/help_protocol.h"

#include <charconv>

namespace tallymere {

std::string formatContextRequest(std::string_view file, int context) {
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    if (file.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos) return {};
    std::string line = "context " + std::to_string(context) + ' ';
    line.append(file);
    line += '\n';
    return line;
}

std::string formatQuitRequest() { return "quit\n"; }

std::optional<HelpRequest> parseHelpRequest(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "quit") return HelpRequest{};

    constexpr std::string_view prefix = "context ";
    if (!line.starts_with(prefix)) return std::nullopt;
    line.remove_prefix(prefix.size());

    // The number: decimal digits only, then one blank, then the file name.
    const std::size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
    const std::string_view digits = line.substr(0, blank);
    // from_chars would accept a leading minus, so signs are refused here.
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int context = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), context);
    // Digits too large for an int end here as an error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;

    // The name may hold blanks: "context 12 a b.hlp" gives 12 and "a b.hlp".
    const std::string_view file = line.substr(blank + 1);
    if (file.empty()) return std::nullopt;
    return HelpRequest{HelpRequest::Kind::Context, context, std::string(file)};
}

bool isBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace tallymere
