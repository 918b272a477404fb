/*
 * Reads the visible properties of a layout object into a Look, turns colour names and texts into
 * the notation of C++, HTML and CSS, and supplies the common main routine of generators.
 * runGenerator parses the layout, passes its root object to the caller's function and writes the
 * string that comes back. lookOf handles one object alone, so the caller walks the children and
 * passes each the font of its parent. Problems in a layout are thrown through fail and end in
 * runGenerator as a message and a non-zero exit code. The tables are constant and decide which
 * property and colour names are accepted.
 */
#include "platform/model/tools/layout_look.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tallymere::bench {

namespace {

// Properties that change nothing a window shows when it first appears:
// behaviour (events, tab order, help), or values this window keeps as stored.
const std::set<std::string> kNotDrawn = {
    "HelpContext", "TabOrder",      "OnEnter",      "OnExit",        "OnClick", "OnCreate",
    "Cancel",      "Default",       "ModalResult",  "ItemHeight",    "Style",   "Align",
    "Alignment",   "ParentFont",    "Font.Charset", "Margin",        "Spacing", "PopupMenu",
    "Position",    "PixelsPerInch", "TextHeight",   "OldCreateOrder"};

// Red is in the high byte, so clRed is 0xFF0000 and the number can be printed as #rrggbb without
// swapping bytes.
const std::map<std::string, unsigned> kRgb = {
    {"clBlack", 0x000000},  {"clMaroon", 0x800000},  {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},   {"clPurple", 0x800080},  {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},     {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF}};

// The properties read into a Look, by kind of value.
const std::map<std::string, std::string Look::*> kTexts = {
    {"Caption", &Look::caption},       {"Text", &Look::text},
    {"Color", &Look::color},           {"Glyph", &Look::glyph},
    {"BevelOuter", &Look::bevelOuter}, {"BevelInner", &Look::bevelInner}};
// Pointers to members let lookOf fill any of these fields with one lookup. A new numeric property
// needs a field in Look and a row here, or lookOf rejects it as unknown.
const std::map<std::string, int Look::*> kNumbers = {{"Left", &Look::left},
                                                     {"Top", &Look::top},
                                                     {"Width", &Look::width},
                                                     {"Height", &Look::height},
                                                     {"ClientWidth", &Look::clientWidth},
                                                     {"ClientHeight", &Look::clientHeight},
                                                     {"NumGlyphs", &Look::numGlyphs},
                                                     {"BevelWidth", &Look::bevelWidth}};
// Only the exact text True sets a flag. Any other value clears it, which matters for autoSize, as
// it starts out true.
const std::map<std::string, bool Look::*> kFlags = {{"AutoSize", &Look::autoSize},
                                                    {"WordWrap", &Look::wordWrap},
                                                    {"Transparent", &Look::transparent}};

}  // namespace

void fail(const LayoutObject& object, const std::string& what) {
    throw std::runtime_error("layout line " + std::to_string(object.line) + ": " + object.name +
                             ": " + what);
}

Look lookOf(const LayoutObject& object, const LookFont& parentFont) {
    Look look;
    // Starts from a copy of the parent's font, and each Font property replaces just its own part:
    // an object that sets only Font.Color keeps the inherited face, height and weight.
    look.font = parentFont;
    for (const LayoutProperty& p : object.properties) {
        const LayoutValue& v = p.value;
        const std::string& n = p.name;
        const int number = static_cast<int>(v.integer);
        // Stands outside the chain below because the same property must also reach its own branch
        // there. Inheriting a font does not set the flag, nor does a charset alone.
        if (n.starts_with("Font.") && n != "Font.Charset") look.ownFont = true;
        if (const auto text = kTexts.find(n); text != kTexts.end())
            look.*text->second = v.text;
        else if (const auto value = kNumbers.find(n); value != kNumbers.end())
            look.*value->second = number;
        else if (const auto flag = kFlags.find(n); flag != kFlags.end())
            look.*flag->second = v.text == "True";
        else if (n == "Items.Strings")
            look.items = v.items;
        else if (n == "Font.Name")
            look.font.face = v.text;
        else if (n == "Font.Height")
            look.font.height = number;
        else if (n == "Font.Color")
            look.font.color = v.text;
        else if (n == "Font.Style")
            look.font.bold = std::find(v.items.begin(), v.items.end(), "fsBold") != v.items.end();
        else if (!kNotDrawn.contains(n))
            fail(object, "unknown property " + n);
    }
    return look;
}

// An empty result rather than 0 for an unknown name, since 0 is the value of clBlack.
std::optional<unsigned> fixedRgb(const std::string& name) {
    if (const auto rgb = kRgb.find(name); rgb != kRgb.end()) return rgb->second;
    return std::nullopt;
}

std::string stringLiteral(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned so that bytes from 0x80 up reach the octal format as positive numbers. Byte
    // 0xE9 becomes \351, so the literal is plain ASCII, and three fixed digits keep a following
    // digit out of the escape.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\%03o", c);
            out += code;
        }
    }
    return out + "\"";
}

// Goes through the text once, so the ampersands it adds are not escaped again. The single quote
// stays as it is, so an attribute holding the result must be written in double quotes.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string pageCssColor(const LayoutObject& object, const std::string& name) {
    // The page's colours for the theme's.
    static const std::map<std::string, unsigned> theme = {
        {"clWindow", 0xFFFFFF},  {"clWindowText", 0x000000},   {"clBtnFace", 0xF0F0F0},
        {"clBtnText", 0x000000}, {"clBtnHighlight", 0xFFFFFF}, {"clBtnShadow", 0xA0A0A0}};
    unsigned rgb = 0;
    if (const auto fixed = fixedRgb(name))
        rgb = *fixed;
    else if (const auto known = theme.find(name); known != theme.end())
        rgb = known->second;
    else
        fail(object, "unknown colour " + name);
    // Exactly enough for the hash sign, six digits and the terminating null. Padding with zeros
    // matters: clNavy must give #000080, not #80.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", rgb);
    return hex;
}

int runGenerator(int argc, char** argv, int argumentCount, const char* usage,
                 const std::function<std::string(const LayoutObject&, char** rest)>& generate) {
    // argumentCount leaves out the program name, hence the one more. It must be at least 2,
    // because argv[1] and argv[2] are used below.
    if (argc != argumentCount + 1) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream text;
        text << in.rdbuf();
        // Runs before the output is opened, since opening truncates the file: when the layout is
        // rejected, the previous output remains. With just two arguments, the rest begins at the
        // null pointer that ends argv.
        const std::string source = generate(readLayout(text.str()), argv + 3);
        std::ofstream out(argv[2], std::ios::binary);
        out << source;
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.what());
        return 1;
    }
    return 0;
}

}  // namespace tallymere::bench
