#pragma once

// What the benchmarks' plain yardstick generators read from a stored layout: each object's
// position, size, texts, fonts and colours, the classic colour names, and the properties that
// change nothing a window shows when it first appears. A property it does not know stops the
// generator, so that a yardstick follows the layout or the build says why it cannot.

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/layout_reader.h"

namespace tallymere::bench {

// Behaviour (events, tab order, help), or values a window keeps as stored.
inline const std::set<std::string> kNotDrawn = {
    "HelpContext", "TabOrder",      "OnEnter",      "OnExit",        "OnClick", "OnCreate",
    "Cancel",      "Default",       "ModalResult",  "ItemHeight",    "Style",   "Align",
    "Alignment",   "ParentFont",    "Font.Charset", "Margin",        "Spacing", "PopupMenu",
    "Position",    "PixelsPerInch", "TextHeight",   "OldCreateOrder"};

// Faces the layouts name that Linux has not, and the face that stands in.
inline const std::map<std::string, std::string> kFaces = {{"MS Sans Serif", "Liberation Sans"},
                                                          {"System", "Liberation Sans"}};

inline const std::map<std::string, unsigned> kRgb = {
    {"clBlack", 0x000000},  {"clMaroon", 0x800000},  {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},   {"clPurple", 0x800080},  {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},     {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF}};

[[noreturn]] inline void fail(const LayoutObject& object, const std::string& what) {
    throw std::runtime_error("layout line " + std::to_string(object.line) + ": " + object.name +
                             ": " + what);
}

struct Font {
    std::string face = "MS Sans Serif";
    int height = -11;
    bool bold = false;
    std::string color = "clWindowText";

    // The face that stands in on Linux, and the height in pixels.
    std::string linuxFace() const {
        const auto found = kFaces.find(face);
        return found != kFaces.end() ? found->second : face;
    }
    int pixels() const { return height < 0 ? -height : height; }
};

// What one object of the layout asks for, read from its properties.
struct Look {
    std::string caption, text, glyph, color, bevelOuter = "bvRaised", bevelInner = "bvNone";
    int left = 0, top = 0, width = 0, height = 0, clientWidth = -1, clientHeight = -1;
    int numGlyphs = 1, bevelWidth = 1;
    bool autoSize = true, wordWrap = false, transparent = false, ownFont = false;
    std::vector<std::string> items;
    Font font;

    // A form's client area: as stored, or the outer size less a classic frame and caption.
    int clientAreaWidth() const { return clientWidth >= 0 ? clientWidth : width - 8; }
    int clientAreaHeight() const { return clientHeight >= 0 ? clientHeight : height - 27; }
};

// The look of `object`, whose font is its parent's unless it names its own.
inline Look lookOf(const LayoutObject& object, const Font& parentFont) {
    static const std::map<std::string, std::string Look::*> texts = {
        {"Caption", &Look::caption},       {"Text", &Look::text},
        {"Color", &Look::color},           {"Glyph", &Look::glyph},
        {"BevelOuter", &Look::bevelOuter}, {"BevelInner", &Look::bevelInner}};
    static const std::map<std::string, int Look::*> numbers = {
        {"Left", &Look::left},
        {"Top", &Look::top},
        {"Width", &Look::width},
        {"Height", &Look::height},
        {"ClientWidth", &Look::clientWidth},
        {"ClientHeight", &Look::clientHeight},
        {"NumGlyphs", &Look::numGlyphs},
        {"BevelWidth", &Look::bevelWidth}};
    static const std::map<std::string, bool Look::*> flags = {{"AutoSize", &Look::autoSize},
                                                              {"WordWrap", &Look::wordWrap},
                                                              {"Transparent", &Look::transparent}};
    Look look;
    look.font = parentFont;
    for (const LayoutProperty& p : object.properties) {
        const LayoutValue& v = p.value;
        const std::string& n = p.name;
        const int number = static_cast<int>(v.integer);
        if (n.starts_with("Font.") && n != "Font.Charset") look.ownFont = true;
        if (const auto text = texts.find(n); text != texts.end())
            look.*text->second = v.text;
        else if (const auto value = numbers.find(n); value != numbers.end())
            look.*value->second = number;
        else if (const auto flag = flags.find(n); flag != flags.end())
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

// Which way a bevel cuts: 1 raised, -1 lowered, 0 none.
inline int bevelCut(const LayoutObject& object, const std::string& name) {
    if (name == "bvNone") return 0;
    if (name == "bvRaised") return 1;
    if (name == "bvLowered") return -1;
    fail(object, "unknown bevel " + name);
}

// A menu is not drawn when a window first appears.
inline bool isMenu(const LayoutObject& object) {
    return object.className == "TPopupMenu" || object.className == "TMenuItem";
}

}  // namespace tallymere::bench
