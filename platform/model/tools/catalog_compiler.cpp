// Build tool for the translation catalogs, standard C++ only.
//
//   catalog_compiler compile OUTPUT.cpp TEMPLATE.pot LANG=FILE.po...
//     writes the catalogs of the PO files as a C++ source (system/catalog.h), each sorted by
//     key. A message of the template that a PO file leaves untranslated or marks fuzzy is a
//     build warning, and so is a message the template does not have; either way the English
//     text is shown. The output is rewritten only when it changes.
//
//   catalog_compiler layout-texts LAYOUT...
//     writes the texts of stored layouts, each Caption and Hint, as entries of a PO template
//     with the form and component as context ("Form1.Label5").
//
// A PO file that cannot be read stops it with its line, so the build fails.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/model/layout_reader.h"

namespace {

// One entry of a PO file or of the template, filled in step by step by readPo. The line is that of
// the msgid, which the warnings of compile point to.
struct Message {
    std::string context;
    bool hasContext = false;
    std::string id;
    std::string text;
    bool fuzzy = false;
    int line = 0;

    // The separator is the byte gettext also puts between context and id, so id "Open" in context
    // "Form1" gives "Form1", 0x04, "Open". hasContext keeps an empty context apart from none: the
    // first still gets the leading 0x04.
    std::string key() const { return hasContext ? context + '\x04' + id : id; }
};

// A type of its own lets compile catch a failed read of the old output without also swallowing
// other exceptions; main catches it as a std::exception.
class PoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PoError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of a quoted PO string, its escapes resolved.
std::string unquote(const std::string& where, const std::string& quoted) {
    // The size test comes first because a lone quote character would pass as both the front and
    // the back of the string.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        throw PoError(where + ": a string in double quotes was expected");
    std::string out;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '"') throw PoError(where + ": a quote inside a string needs a backslash");
        if (c == '\\') {
            // Here the backslash stands right before the final quote, so that quote is escaped and
            // nothing closes the string. The check also keeps the ++i below off the closing quote.
            if (i + 2 >= quoted.size()) throw PoError(where + ": a string ends in a backslash");
            switch (quoted[++i]) {
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '"':
                    c = '"';
                    break;
                case '\\':
                    c = '\\';
                    break;
                default:
                    throw PoError(where + ": an unknown escape in a string");
            }
        }
        out += c;
    }
    return out;
}

// Strips the carriage return too, so files with CRLF line ends parse like the others although they
// are read as binary. A line of blanks alone comes back empty, which readPo takes as the end of an
// entry.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The messages of a PO file, its header (the empty msgid) left out.
std::vector<Message> readPo(const std::string& path) {
    // Works line by line as a small state machine: seen tells which part of the entry came last,
    // target which string grows, and finish closes the entry.
    std::istringstream in(readFile(path));
    std::vector<Message> messages;
    Message current;
    // Kept outside current because the flag comment stands above its entry: when no blank line
    // separates two entries, finish resets current after the flag was read. The next msgid takes
    // the flag over and clears it; a blank line drops it.
    bool fuzzyFlag = false;
    std::string* target = nullptr;  // the string a continuation line adds to
    enum class Seen { Nothing, Context, Id, Text } seen = Seen::Nothing;
    // Only an entry that got as far as its msgstr and has an id is stored. The id is tested here
    // and not at its msgid line, since a long text often starts with an empty string and gets its
    // content from the lines after it. Clearing target makes a stray string after the entry an
    // error.
    const auto finish = [&] {
        if (seen == Seen::Text && !current.id.empty()) messages.push_back(current);
        current = Message{};
        seen = Seen::Nothing;
        target = nullptr;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        line = trimmed(line);
        if (line.empty()) {
            finish();
            fuzzyFlag = false;
            continue;
        }
        // Comments neither end an entry nor reset target, and obsolete entries, which start with
        // #~, are skipped with them.
        if (line[0] == '#') {
            if (line.starts_with("#,") && line.find("fuzzy") != std::string::npos) fuzzyFlag = true;
            continue;
        }
        if (line[0] == '"') {
            if (target == nullptr) throw PoError(where + ": a string continues nothing");
            *target += unquote(where, line);
            continue;
        }
        const auto blank = line.find(' ');
        const std::string keyword = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : trimmed(line.substr(blank));
        // Splits entries that follow each other without a blank line. A msgid right after a
        // msgctxt must not finish, or the context just read would be lost.
        if (keyword == "msgctxt" || (keyword == "msgid" && seen == Seen::Text)) finish();
        if (keyword == "msgctxt") {
            current.hasContext = true;
            current.context = unquote(where, value);
            target = &current.context;
            seen = Seen::Context;
        } else if (keyword == "msgid") {
            if (seen == Seen::Id) throw PoError(where + ": a second msgid");
            current.id = unquote(where, value);
            current.line = number;
            current.fuzzy = fuzzyFlag;
            fuzzyFlag = false;
            target = &current.id;
            seen = Seen::Id;
        } else if (keyword == "msgstr") {
            // A second msgstr for the same msgid fails here as well, because seen is then already
            // Text.
            if (seen != Seen::Id) throw PoError(where + ": msgstr without its msgid");
            current.text = unquote(where, value);
            target = &current.text;
            seen = Seen::Text;
        } else {
            throw PoError(where + ": unknown keyword " + keyword +
                          (keyword.starts_with("msgid_plural") || keyword.starts_with("msgstr[")
                               ? " (the program has no plural forms)"
                               : ""));
        }
    }
    // Stores the last entry when the file does not end in a blank line.
    finish();
    return messages;
}

// A C++ string literal of the bytes: quotes, backslashes and control characters escaped in
// octal, which no following character can extend past three digits; UTF-8 as it is.
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        // Without the cast, bytes of UTF-8 sequences could be negative where char is signed, and
        // would then count as below 0x20 and be escaped.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || u < 0x20 || u == 0x7F) {
            // Room for the backslash, three octal digits and the terminating null. The separator
            // of a key becomes \004, and a digit 7 after it gives \0047, which still reads as two
            // characters.
            char code[5];
            std::snprintf(code, sizeof code, "\\%03o", u);
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The message as warnings and errors print it, with line breaks made visible so that each report
// stays on one line.
std::string shown(const Message& m) {
    std::string text = m.hasContext ? "[" + m.context + "] " + m.id : m.id;
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\\n") : c == '\r' ? "\\r" : std::string(1, c);
    return out;
}

int compile(const std::string& output, const std::string& templatePath,
            const std::vector<std::string>& catalogs) {
    // Keyed like the entries of each catalog, so the two can be compared directly. A message that
    // the template repeats simply replaces the earlier one.
    std::map<std::string, Message> wanted;
    for (const Message& m : readPo(templatePath)) wanted[m.key()] = m;

    std::ostringstream out;
    out << "// Written at build time from po/*.po by "
           "platform/model/tools/catalog_compiler.cpp; edit the PO files,\n// not this file.\n"
           "#include \"system/catalog.h\"\n\nnamespace tallymere {\nnamespace {\n\n";
    std::vector<std::string> languages;
    for (std::size_t n = 0; n < catalogs.size(); ++n) {
        // The first equals sign splits the argument, so a path may contain others: "de=po/a=b.po"
        // gives language "de" and path "po/a=b.po".
        const auto equals = catalogs[n].find('=');
        if (equals == std::string::npos) throw PoError(catalogs[n] + ": LANG=FILE expected");
        const std::string language = catalogs[n].substr(0, equals);
        const std::string path = catalogs[n].substr(equals + 1);
        // The map puts the rows in key order, comparing bytes as unsigned values, whatever the
        // order in the PO file.
        std::map<std::string, std::string> entries;
        // Holds every message of the file, also those that get no entry, so that the loop over
        // wanted can tell missing from fuzzy and untranslated. The pointers lead into messages,
        // which must therefore outlive this map and not change.
        std::map<std::string, const Message*> seen;
        const std::vector<Message> messages = readPo(path);
        for (const Message& m : messages) {
            const std::string where = path + ":" + std::to_string(m.line);
            // Tested before the template is consulted, so a repeated message stops the build even
            // when the template does not have it.
            if (!seen.emplace(m.key(), &m).second)
                throw PoError(where + ": a second translation of \"" + shown(m) + "\"");
            if (!wanted.contains(m.key())) {
                std::cerr << where << ": warning: \"" << shown(m)
                          << "\" is not in the template: no text of the program is this\n";
                continue;
            }
            // No warning here: the key stays out of entries, and the loop over wanted reports it.
            if (m.fuzzy || m.text.empty()) continue;
            entries[m.key()] = m.text;
        }
        for (const auto& [key, m] : wanted)
            if (!entries.contains(key)) {
                const auto it = seen.find(key);
                const int line = it != seen.end() ? it->second->line : 1;
                std::cerr << path << ":" << line << ": warning: \"" << shown(m) << "\" is "
                          << (it == seen.end()    ? "missing"
                              : it->second->fuzzy ? "fuzzy"
                                                  : "untranslated")
                          << "; it is shown in English\n";
            }
        out << "constexpr CatalogEntry kEntries" << n << "[] = {\n";
        for (const auto& [key, text] : entries)
            out << "    {" << literal(key) << ", " << literal(text) << "},\n";
        // C++ allows no array without elements, so an empty catalog gets one filler row. The size
        // written below is still 0, so the row does not count as an entry.
        if (entries.empty()) out << "    {\"\", \"\"},\n";
        out << "};\n\n";
        // Rows are collected because kCatalogs can only be written after the entry arrays of all
        // languages, whose names, kEntries0, kEntries1 and so on, it refers to.
        std::ostringstream row;
        row << "{" << literal(language) << ", kEntries" << n << ", " << entries.size() << "}";
        languages.push_back(row.str());
    }
    out << "}  // namespace\n\nconst Catalog kCatalogs[] = {\n";
    for (const std::string& l : languages) out << "    " << l << ",\n";
    if (languages.empty()) out << "    {\"\", nullptr, 0},\n";
    out << "};\nconst std::size_t kCatalogCount = " << languages.size() << ";\n\n"
        << "}  // namespace tallymere\n";

    std::string before;
    // On the first build there is no output yet. The failed read leaves before empty, which
    // differs from the generated text, so the file is written.
    try {
        before = readFile(output);
    } catch (const PoError&) {
    }
    // Leaving an equal file untouched keeps its modification time, so build systems that go by it
    // need not compile it again.
    if (before != out.str()) {
        std::ofstream file(output, std::ios::binary);
        file << out.str();
        if (!file) throw PoError(output + ": cannot be written");
    }
    // Warnings do not change the result; only an exception makes the tool fail.
    return 0;
}

// Escapes so that unquote gives the same bytes back. A tab is written as it is, which unquote also
// accepts.
std::string poString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out + "\"";
}

// The texts of one object of a layout, under `context`.
void objectTexts(const tallymere::LayoutObject& object, const std::string& context,
                 const std::string& file, std::ostream& out) {
    // Empty texts are skipped, since an empty msgid marks the header of a PO file. The blank line
    // after each entry closes it for readPo.
    for (const auto& p : object.properties) {
        if ((p.name != "Caption" && p.name != "Hint") ||
            p.value.kind != tallymere::LayoutValue::Kind::String || p.value.text.empty())
            continue;
        out << "#: " << file << ":" << p.line << "\n"
            << "msgctxt " << poString(context) << "\n"
            << "msgid " << poString(p.value.text) << "\nmsgstr \"\"\n\n";
    }
}

// The components' texts, each under the form's name and its own ("Form1.Label5").
void componentTexts(const tallymere::LayoutObject& object, const std::string& form,
                    const std::string& file, std::ostream& out) {
    // Walks depth first and hands form on unchanged, so a label inside a panel is still
    // "Form1.Label5", without the panel's name.
    for (const auto& child : object.children) {
        objectTexts(child, form + "." + child.name, file, out);
        componentTexts(child, form, file, out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "compile")
            return compile(args[1], args[2], {args.begin() + 3, args.end()});
        if (!args.empty() && args[0] == "layout-texts") {
            for (std::size_t i = 1; i < args.size(); ++i) {
                const tallymere::LayoutObject root = tallymere::readLayout(readFile(args[i]));
                // The form's own caption carries the form's name alone.
                objectTexts(root, root.name, args[i], std::cout);
                componentTexts(root, root.name, args[i], std::cout);
            }
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "catalog_compiler: " << error.what() << "\n";
        return 1;
    }
    // Reached when no command matched. Exit code 2 marks wrong usage, 1 a failed run.
    std::cerr << "usage: catalog_compiler compile OUTPUT.cpp TEMPLATE.pot LANG=FILE.po...\n"
                 "       catalog_compiler layout-texts LAYOUT...\n";
    return 2;
}
