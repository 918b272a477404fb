#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

// One block of a topic's text, as a window lays it out: a heading, a paragraph
// or the item of a list (without its "- "). Its text is one line: the lines of
// the file that make it are joined with single blanks.
struct HelpBlock {
    enum class Kind { Heading, Paragraph, ListItem };
    Kind kind = Kind::Paragraph;
    std::string text;

    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

// One topic of a help file: what the viewer shows for one context number.
struct HelpTopic {
    std::string title;
    std::vector<HelpBlock> blocks;  // never empty

    friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};

// The topic's text as plain text: blocks separated by an empty line, the
// items of one list on lines of their own, each beginning with "- ".
std::string plainText(const HelpTopic& topic);

// A help file read into memory, its topics by context number. The format is a
// small line-oriented text format (help/README.md describes it); nothing in it
// can name a program to run or an address to open.
struct HelpFile {
    std::map<int, HelpTopic> topics;

    const HelpTopic* find(int context) const;

    friend bool operator==(const HelpFile&, const HelpFile&) = default;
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

// Writes a help file that parseHelpFile reads back as `file`. The blocks'
// texts must be what parseHelpFile makes: one line each, trimmed, not empty.
std::string formatHelpFile(const HelpFile& file);

}  // namespace tallymere
