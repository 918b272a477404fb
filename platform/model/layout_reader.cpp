/*
 * Turns layout text into a tree of LayoutObject by recursive descent, one method for each part of
 * the grammar and no separate token pass. The methods share one position and one line count, which
 * move forward together and are set back together when the reader has looked too far ahead. A
 * syntax error throws LayoutError with the line reached, so no partial tree is returned.
 */
#include "platform/model/layout_reader.h"

#include <cctype>
#include <charconv>

namespace tallymere {

namespace {

// A hand-written reader: the grammar is small and the errors must name lines.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    LayoutObject document() {
        skipSpace();
        LayoutObject root = object();
        skipSpace();
        if (!atEnd()) fail("text after the last 'end'");
        return root;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw LayoutError("layout line " + std::to_string(line_) + ": " + what);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The end of the text reads as a zero character, which matches no token, so callers can
    // compare without testing atEnd() first.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    // Has no end check: call it only after a peek or atEnd() has shown that a character is left.
    // Line ends must be passed through here, or the line count falls behind.
    char next() {
        const char c = text_[pos_++];
        if (c == '\n') ++line_;
        return c;
    }

    // Blanks, line ends and comments from "//" to the end of the line.
    void skipSpace() {
        while (!atEnd()) {
            if (std::isspace(static_cast<unsigned char>(peek()))) {
                next();
            } else if (text_.substr(pos_, 2) == "//") {
                while (!atEnd() && peek() != '\n') next();
            } else {
                break;
            }
        }
    }

    // The cast matters because the character functions are undefined for negative values, which
    // bytes above 127 can have as plain char.
    static bool isNameStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
    }
    static bool isNameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }

    // Names hold no line ends, so the whole name is taken at once.
    std::string name() {
        if (!isNameStart(peek())) fail("a name was expected");
        const std::size_t start = pos_;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A property name, with dots for nested values (Font.Height).
    std::string dottedName() {
        std::string result = name();
        while (peek() == '.') {
            result += next();
            result += name();
        }
        return result;
    }

    // Skips blanks before the character but not after it, so a caller that reads on must skip them
    // itself. A missing character is reported on the line of the next token, which can be below
    // the line it belongs on.
    void expect(char c) {
        skipSpace();
        if (peek() != c) fail(std::string("'") + c + "' was expected");
        next();
    }

    // Expects to stand on the word 'object' itself, with blanks already skipped, and returns just
    // after the matching 'end'.
    LayoutObject object() {
        LayoutObject obj;
        obj.line = line_;
        if (name() != "object") fail("'object' was expected");
        skipSpace();
        obj.name = name();
        expect(':');
        skipSpace();
        obj.className = name();
        for (;;) {
            skipSpace();
            if (atEnd()) fail("'end' is missing for object " + obj.name);
            const std::size_t start = pos_;
            const int startLine = line_;
            const std::string word = dottedName();
            // 'end' and 'object' are compared as whole dotted names, so a property called end.x
            // would still be read as a property.
            if (word == "end") {
                // A loaded layout is held whole while the form is built from it: no room to
                // spare in it.
                obj.properties.shrink_to_fit();
                obj.children.shrink_to_fit();
                return obj;
            }
            if (word == "object") {
                // Goes back to the start of the word, because the nested call reads 'object'
                // itself and takes its line from there.
                pos_ = start;
                line_ = startLine;
                obj.children.push_back(object());
                continue;
            }
            LayoutProperty prop;
            prop.name = word;
            // The line of the property's name, even when its value goes on over several lines.
            prop.line = startLine;
            expect('=');
            skipSpace();
            prop.value = value();
            obj.properties.push_back(std::move(prop));
        }
    }

    // The first character alone decides the kind, so blanks must be skipped before the call. True
    // and False get no kind of their own: they come out as Identifier.
    LayoutValue value() {
        LayoutValue v;
        const char c = peek();
        if (c == '\'' || c == '#') {
            v.kind = LayoutValue::Kind::String;
            v.text = concatenatedString();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = LayoutValue::Kind::Integer;
            v.integer = integer();
        } else if (c == '[') {
            v.kind = LayoutValue::Kind::Set;
            next();
            skipSpace();
            // At the end of the text name() fails, so an unclosed set cannot loop forever. A comma
            // just before the ']' is accepted.
            while (peek() != ']') {
                v.items.push_back(name());
                skipSpace();
                if (peek() == ',') {
                    next();
                    skipSpace();
                } else if (peek() != ']') {
                    fail("',' or ']' was expected");
                }
            }
            next();
        } else if (c == '(') {
            v.kind = LayoutValue::Kind::List;
            next();
            skipSpace();
            // Commas between items are optional: in ('0' '1' '2') the blank after each piece ends
            // that string, giving three items, while '0' + '1' would give the single item 01.
            while (peek() != ')') {
                if (atEnd()) fail("')' is missing");
                v.items.push_back(concatenatedString());
                skipSpace();
                if (peek() == ',') {
                    next();
                    skipSpace();
                }
            }
            next();
        } else if (isNameStart(c)) {
            v.kind = LayoutValue::Kind::Identifier;
            v.text = name();
        } else {
            fail("a value was expected");
        }
        return v;
    }

    std::int64_t integer() {
        std::string digits;
        if (peek() == '-') digits += next();
        while (std::isdigit(static_cast<unsigned char>(peek()))) digits += next();
        // from_chars reports both a lone '-' and a number beyond 64 bits as errors, so neither
        // gets through as 0.
        std::int64_t result = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), result);
        if (ec != std::errc() || end != digits.data() + digits.size()) fail("a bad number");
        return result;
    }

    // Quoted pieces and #NN character codes, side by side or joined with '+'
    // across lines, make one string.
    std::string concatenatedString() {
        std::string result;
        for (;;) {
            if (peek() == '\'') {
                next();
                for (;;) {
                    // A line end is refused before it is taken, so the error names the line the
                    // quoted piece began on.
                    if (atEnd() || peek() == '\n') fail("a string is not closed");
                    const char ch = next();
                    if (ch != '\'') {
                        result += ch;
                    } else if (peek() == '\'') {
                        result += next();
                    } else {
                        break;
                    }
                }
            } else if (peek() == '#') {
                next();
                const std::int64_t code = integer();
                // integer() also takes a minus sign, so the lower bound is needed as well. Each
                // code adds exactly one byte: #13#10 gives two.
                if (code < 0 || code > 127) fail("a character code must be 0 to 127");
                result += static_cast<char>(code);
            } else {
                fail("a string was expected");
            }
            // Only pieces that touch are joined without a '+'; this test has to come before blanks
            // are skipped, or the items of a list would run together.
            if (peek() == '\'' || peek() == '#') continue;
            const std::size_t save = pos_;
            const int saveLine = line_;
            skipSpace();
            if (peek() == '+') {
                next();
                skipSpace();
                continue;
            }
            // No '+' followed, so the blanks are handed back. The line goes back with the
            // position, or the caller would count the same line ends twice.
            pos_ = save;
            line_ = saveLine;
            return result;
        }
    }

    // Only a view: the text must outlive the reader. Names and values are copied into strings, so
    // the finished tree does not depend on it.
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

LayoutObject readLayout(std::string_view text) { return Reader(text).document(); }

}  // namespace tallymere
