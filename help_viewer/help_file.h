#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tallymere {

// One topic of a help file: what the viewer shows for one context number.
struct HelpTopic {
    std::string title;
    // Plain text ready to show: paragraphs separated by an empty line, the
    // items of a list on lines of their own.
    std::string text;
};

// A help file read into memory, its topics by context number. The format is a
// small line-oriented text format (help/README.md describes it); nothing in it
// can name a program to run or an address to open.
struct HelpFile {
    std::map<int, HelpTopic> topics;

    const HelpTopic* find(int context) const;
};

// Where a help file breaks the format: the 1-based line and what is wrong.
struct HelpFileError {
    int line = 0;
    std::string message;
};

struct HelpFileParse {
    std::optional<HelpFile> file;  // set when the text is a good help file
    HelpFileError error;           // otherwise the first fault found
};

// Reads the text of a help file (UTF-8, lines ending in LF or CR LF).
HelpFileParse parseHelpFile(std::string_view text);

}  // namespace tallymere
