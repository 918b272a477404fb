#include "help_viewer/help_file.h"

#include <charconv>
#include <cstdint>

namespace tallymere {

namespace {

constexpr std::string_view kMagic = "TALLYMERE HELP 1";
constexpr std::string_view kTopicDirective = ".topic";
constexpr std::string_view kHeadingDirective = ".heading";
constexpr std::string_view kItemMark = "- ";
constexpr const char* kNotUtf8 = "not UTF-8 text";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first byte of a text that breaks the encoding rules, and which rule.
struct TextFault {
    std::size_t offset;
    const char* message;
};

// Finds the first place where the text is not well-formed UTF-8, holds a
// control character other than tab and line feed, or holds a carriage return
// that does not stand right before a line feed.
std::optional<TextFault> findTextFault(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (c < 0x80) {
            if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
                return TextFault{i, "a carriage return that is not followed by a line feed"};
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
                return TextFault{i, "a control character in the text"};
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return TextFault{i, kNotUtf8};
        }
        if (i + length > text.size()) return TextFault{i, kNotUtf8};
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return TextFault{i, kNotUtf8};
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return TextFault{i, kNotUtf8};
        i += length;
    }
    return std::nullopt;
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Collects the text lines of one topic into blocks: lines are joined with
// single blanks, an empty line ends a paragraph, a line that begins with "- "
// starts a list item, and a heading stands on its own.
class TopicBlocks {
  public:
    void addLine(std::string_view line) {
        line = trim(line);
        if (line.empty()) {
            endBlock();
            return;
        }
        if (line.starts_with(kItemMark)) {
            endBlock();
            current_ = {HelpBlock::Kind::ListItem,
                        std::string(trim(line.substr(kItemMark.size())))};
            return;
        }
        if (current_.text.empty()) {
            current_ = {HelpBlock::Kind::Paragraph, std::string(line)};
        } else {
            current_.text += ' ';
            current_.text.append(line);
        }
    }

    void addHeading(std::string_view text) {
        endBlock();
        blocks_.push_back({HelpBlock::Kind::Heading, std::string(text)});
    }

    std::vector<HelpBlock> finish() {
        endBlock();
        return std::move(blocks_);
    }

  private:
    void endBlock() {
        if (current_.text.empty()) return;
        blocks_.push_back(std::move(current_));
        current_ = {};
    }

    std::vector<HelpBlock> blocks_;
    HelpBlock current_;
};

HelpFileParse failure(int line, std::string message) {
    return HelpFileParse{std::nullopt, HelpFileError{line, std::move(message)}};
}

// Reads the number of a ".topic" line: digits only, from 1 to the largest int.
std::optional<int> topicNumber(std::string_view digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1)
        return std::nullopt;
    return number;
}

}  // namespace

const HelpTopic* HelpFile::find(int context) const {
    const auto it = topics.find(context);
    return it == topics.end() ? nullptr : &it->second;
}

std::string plainText(const HelpTopic& topic) {
    std::string text;
    const HelpBlock* previous = nullptr;
    for (const HelpBlock& block : topic.blocks) {
        if (previous != nullptr) {
            const bool sameList = previous->kind == HelpBlock::Kind::ListItem &&
                                  block.kind == HelpBlock::Kind::ListItem;
            text += sameList ? "\n" : "\n\n";
        }
        if (block.kind == HelpBlock::Kind::ListItem) text += kItemMark;
        text += block.text;
        previous = &block;
    }
    return text;
}

HelpFileParse parseHelpFile(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (const auto fault = findTextFault(text))
        return failure(lineOfOffset(text, fault->offset), fault->message);

    HelpFile file;
    HelpTopic* topic = nullptr;
    int topicLine = 0;
    TopicBlocks body;
    bool sawMagic = false;

    // A topic is complete when the next begins or the file ends; it must hold text.
    auto closeTopic = [&]() -> std::optional<HelpFileError> {
        if (topic == nullptr) return std::nullopt;
        topic->blocks = body.finish();
        if (topic->blocks.empty()) return HelpFileError{topicLine, "the topic has no text"};
        return std::nullopt;
    };

    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (last && line.empty()) break;  // the file ends with its last line feed
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);

        if (line.starts_with('#')) continue;
        if (!sawMagic) {
            if (trim(line).empty()) continue;
            if (line != kMagic)
                return failure(lineNumber, "the first line is not \"TALLYMERE HELP 1\"");
            sawMagic = true;
            continue;
        }

        if (line.starts_with("..")) {
            line.remove_prefix(1);  // a text line that begins with a dot
        } else if (line.starts_with('.')) {
            const std::string_view directive = line.substr(0, line.find_first_of(" \t"));
            const std::string_view rest = trim(line.substr(directive.size()));
            if (directive == kHeadingDirective) {
                if (topic == nullptr)
                    return failure(lineNumber, "a heading before the first topic");
                if (rest.empty()) return failure(lineNumber, "the heading has no text");
                body.addHeading(rest);
                continue;
            }
            if (directive != kTopicDirective)
                return failure(lineNumber, "unknown directive \"" + std::string(directive) + "\"");

            if (auto error = closeTopic()) return HelpFileParse{std::nullopt, *error};
            const std::size_t numberEnd = rest.find_first_of(" \t");
            const std::optional<int> number = topicNumber(rest.substr(0, numberEnd));
            if (!number)
                return failure(lineNumber, "a topic number is a whole number from 1 to 2147483647");
            const std::string_view title = numberEnd == std::string_view::npos
                                               ? std::string_view()
                                               : trim(rest.substr(numberEnd));
            if (title.empty()) return failure(lineNumber, "the topic has no title");
            const auto [it, added] =
                file.topics.try_emplace(*number, HelpTopic{std::string(title), {}});
            if (!added)
                return failure(lineNumber, "topic " + std::to_string(*number) + " appears twice");
            topic = &it->second;
            topicLine = lineNumber;
            continue;
        }

        if (topic == nullptr) {
            if (trim(line).empty()) continue;
            return failure(lineNumber, "text before the first topic");
        }
        body.addLine(line);
    }

    if (!sawMagic) return failure(1, "the file has no header line \"TALLYMERE HELP 1\"");
    if (auto error = closeTopic()) return HelpFileParse{std::nullopt, *error};
    if (file.topics.empty()) return failure(lineNumber, "the file has no topics");
    return HelpFileParse{std::move(file), {}};
}

std::string formatHelpFile(const HelpFile& file) {
    std::string out = std::string(kMagic) + '\n';
    for (const auto& [number, topic] : file.topics) {
        out +=
            std::string(kTopicDirective) + ' ' + std::to_string(number) + ' ' + topic.title + '\n';
        for (const HelpBlock& block : topic.blocks) {
            switch (block.kind) {
                case HelpBlock::Kind::Heading:
                    out += std::string(kHeadingDirective) + ' ' + block.text;
                    break;
                case HelpBlock::Kind::ListItem:
                    out += std::string(kItemMark) + block.text;
                    break;
                case HelpBlock::Kind::Paragraph: {
                    std::string_view rest = block.text;
                    // A paragraph begins with "- " only when its first lines
                    // were each a lone "-"; it is written so again, as a line
                    // that begins with "- " would begin a list item.
                    while (rest.starts_with(kItemMark)) {
                        out += "-\n";
                        rest.remove_prefix(kItemMark.size());
                    }
                    // A leading dot is doubled; a leading "#" would make a
                    // comment, and a blank before it keeps it text.
                    if (rest.starts_with('.')) out += '.';
                    if (rest.starts_with('#')) out += ' ';
                    out += rest;
                    break;
                }
            }
            // An empty line after each block keeps the next from joining it.
            out += "\n\n";
        }
    }
    return out;
}

}  // namespace tallymere
