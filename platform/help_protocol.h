#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallymere {

// The lines the program writes to the help viewer's standard input, one request
// a line:
//   context NUMBER FILE   show topic NUMBER of help file FILE (the rest of the line)
//   quit                  the program no longer needs the viewer; close it
// The viewer also closes when its input ends, so it never outlives the program.
struct HelpRequest {
    enum class Kind { Context, Quit };
    Kind kind = Kind::Quit;
    int context = 0;
    std::string file;
};

// The request line for a context request, ending in a line feed; empty when the
// file name could not be carried on one line (it holds a line break or a NUL).
std::string formatContextRequest(std::string_view file, int context);
std::string formatQuitRequest();

// Reads one request line (without its line feed; a trailing carriage return is
// ignored). Nothing for a line that is no request.
std::optional<HelpRequest> parseHelpRequest(std::string_view line);

// True for a file name with no directory part: not empty, not "." or "..", and
// no slash, backslash or NUL in it.
bool isBareFileName(std::string_view name);

}  // namespace tallymere
