#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallymere {

// The lines the program and its help viewer exchange, one a line, each ending in
// a line feed. The program writes requests to the viewer's standard input:
//   context NUMBER FILE   show topic NUMBER of help file FILE (the rest of the line,
//                         a bare file name)
//   quit                  the program no longer needs the viewer; end
// The viewer ends too when its input ends, so it never outlives the program.
// The viewer reports on its standard output what became of its window:
//   shown NUMBER          the window is shown, at the topic of that request
//   closed                the user closed the window; the viewer runs on, hidden
struct HelpRequest {
    enum class Kind { Context, Quit };
    Kind kind = Kind::Quit;
    int context = 0;
    std::string file;
};

// The request line for a context request, ending in a line feed; empty when the
// file name is no bare file name (which also keeps line breaks off the line).
std::string formatContextRequest(std::string_view file, int context);
std::string formatQuitRequest();

// Reads one request line (without its line feed; a trailing carriage return is
// ignored). Nothing for a line that is no request, and nothing for a context
// request whose file name is not a bare name: the viewer opens no paths.
std::optional<HelpRequest> parseHelpRequest(std::string_view line);

struct ViewerReport {
    enum class Kind { Shown, Closed };
    Kind kind = Kind::Closed;
    int context = 0;  // of Shown
};

std::string formatShownReport(int context);
std::string formatClosedReport();

// Reads one report line (without its line feed). Nothing for a line that is
// no report.
std::optional<ViewerReport> parseViewerReport(std::string_view line);

// True for a file name with no directory part: not empty, not "." or "..", and
// no slash, backslash or control character (NUL, CR, LF and the like) in it.
bool isBareFileName(std::string_view name);

}  // namespace tallymere
