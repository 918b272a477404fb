#include "help_viewer/help_file.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace tallymere {

namespace {

constexpr std::string_view kMagic = "TALLYMERE HELP 1";
constexpr std::string_view kTopicDirective = ".topic";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// True when the text is well-formed UTF-8 without control characters other
// than tab, carriage return and line feed.
bool isCleanUtf8(std::string_view text, std::size_t& badOffset) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) {
                badOffset = i;
                return false;
            }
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
            badOffset = i;
            return false;
        }
        if (i + length > text.size()) {
            badOffset = i;
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                badOffset = i;
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            badOffset = i;
            return false;
        }
        i += length;
    }
    return true;
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Collects the text lines of one topic and lays them out as paragraphs: lines
// are joined with single blanks, an empty line ends a paragraph, and a line
// that begins with "- " starts a list item of its own.
class TopicText {
  public:
    void addLine(std::string_view line) {
        line = trim(line);
        if (line.empty()) {
            endParagraph();
            return;
        }
        const bool item = line.starts_with("- ");
        if (item) endParagraph();
        if (current_.empty()) {
            currentIsItem_ = item;
            current_ = line;
        } else {
            current_ += ' ';
            current_.append(line);
        }
    }

    std::string finish() {
        endParagraph();
        std::string text;
        for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
            if (i > 0) text += (items_[i] && items_[i - 1]) ? "\n" : "\n\n";
            text += paragraphs_[i];
        }
        return text;
    }

  private:
    void endParagraph() {
        if (current_.empty()) return;
        paragraphs_.push_back(std::move(current_));
        items_.push_back(currentIsItem_);
        current_.clear();
    }

    std::vector<std::string> paragraphs_;
    std::vector<bool> items_;
    std::string current_;
    bool currentIsItem_ = false;
};

HelpFileParse failure(int line, std::string message) {
    return HelpFileParse{std::nullopt, HelpFileError{line, std::move(message)}};
}

}  // namespace

const HelpTopic* HelpFile::find(int context) const {
    const auto it = topics.find(context);
    return it == topics.end() ? nullptr : &it->second;
}

HelpFileParse parseHelpFile(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t badOffset = 0;
    if (!isCleanUtf8(text, badOffset))
        return failure(lineOfOffset(text, badOffset),
                       "not UTF-8 text, or a control character in the text");

    HelpFile file;
    HelpTopic* topic = nullptr;
    int topicNumber = 0;
    int topicLine = 0;
    TopicText body;
    bool sawMagic = false;

    auto closeTopic = [&]() -> std::optional<HelpFileError> {
        if (topic == nullptr) return std::nullopt;
        topic->text = body.finish();
        body = TopicText();
        if (topic->text.empty())
            return HelpFileError{topicLine,
                                 "topic " + std::to_string(topicNumber) + " has no text"};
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
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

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
            if (directive != kTopicDirective)
                return failure(lineNumber, "unknown directive \"" + std::string(directive) + "\"");

            if (auto error = closeTopic()) return HelpFileParse{std::nullopt, *error};
            std::string_view rest = trim(line.substr(kTopicDirective.size()));
            const std::size_t numberEnd = rest.find_first_of(" \t");
            const std::string_view digits = rest.substr(0, numberEnd);
            int number = 0;
            const auto [ptr, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (digits.empty() ||
                digits.find_first_not_of("0123456789") != std::string_view::npos ||
                ec != std::errc() || ptr != digits.data() + digits.size() || number < 1)
                return failure(lineNumber, "a topic number is a whole number from 1 to 2147483647");
            const std::string_view title = numberEnd == std::string_view::npos
                                               ? std::string_view()
                                               : trim(rest.substr(numberEnd));
            if (title.empty()) return failure(lineNumber, "the topic has no title");
            const auto [it, added] =
                file.topics.try_emplace(number, HelpTopic{std::string(title), {}});
            if (!added)
                return failure(lineNumber, "topic " + std::to_string(number) + " appears twice");
            topic = &it->second;
            topicNumber = number;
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

}  // namespace tallymere
