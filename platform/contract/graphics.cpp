/*
 * Turns layout colours into RGB values and to and from their constant names, scales layout
 * measures, and keeps a font's values with a report on change. Fixed colours are resolved here,
 * while theme colours and line heights are asked of the native backend. The font setters return
 * early on an equal value; otherwise they store first and report after, so the callback already
 * reads the new value.
 */
#include "platform/contract/graphics.h"

#include <array>
#include <cmath>

#include "platform/contract/backend.h"

namespace tallymere {

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

constexpr std::array kNamedColors{
    NamedColor{"clBlack", clBlack},
    NamedColor{"clMaroon", clMaroon},
    NamedColor{"clGreen", clGreen},
    NamedColor{"clOlive", clOlive},
    NamedColor{"clNavy", clNavy},
    NamedColor{"clPurple", clPurple},
    NamedColor{"clTeal", clTeal},
    NamedColor{"clGray", clGray},
    NamedColor{"clSilver", clSilver},
    NamedColor{"clRed", clRed},
    NamedColor{"clLime", clLime},
    NamedColor{"clYellow", clYellow},
    NamedColor{"clBlue", clBlue},
    NamedColor{"clFuchsia", clFuchsia},
    NamedColor{"clAqua", clAqua},
    NamedColor{"clWhite", clWhite},
    NamedColor{"clWindow", clWindow},
    NamedColor{"clWindowText", clWindowText},
    NamedColor{"clBtnFace", clBtnFace},
    NamedColor{"clBtnText", clBtnText},
    NamedColor{"clBtnHighlight", clBtnHighlight},
    NamedColor{"clBtnShadow", clBtnShadow},
};

}  // namespace

std::uint32_t colorToRgb(TColor color) {
    if ((color & clThemeFlag) == 0) return color & 0xFFFFFF;
    // Asked anew on each call, with nothing cached here.
    return native::themeColorRgb(color) & 0xFFFFFF;
}

bool colorFromName(const std::string& name, TColor& color) {
    // Names match exactly, case included; an unknown one leaves `color` untouched.
    for (const auto& c : kNamedColors) {
        if (name == c.name) {
            color = c.color;
            return true;
        }
    }
    return false;
}

std::string colorName(TColor color) {
    // Compares the stored value, not the shown RGB: a fixed colour that looks like the button face
    // is not named clBtnFace.
    for (const auto& c : kNamedColors)
        if (c.color == color) return c.name;
    return {};
}

int textHeight(const TFont& font) { return native::fontLineHeight(font); }

int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return value;
    // The product is taken in double, so it cannot overflow int. Halves round away from zero: 5 *
    // 1 / 2 gives 3, and -5 gives -3.
    return static_cast<int>(
        std::llround(static_cast<double>(value) * numerator / static_cast<double>(denominator)));
}

void TFont::setName(std::string name) {
    if (name_ == name) return;
    name_ = std::move(name);
    changed();
}
void TFont::setHeight(int height) {
    if (height_ == height) return;
    height_ = height;
    changed();
}
void TFont::setBold(bool bold) {
    if (bold_ == bold) return;
    bold_ = bold;
    changed();
}
void TFont::setColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    changed();
}
void TFont::setCharset(int charset) {
    if (charset_ == charset) return;
    charset_ = charset;
    changed();
}
// Reports once for all five values, and leaves this font's own callback in place.
void TFont::assign(const TFont& other) {
    if (*this == other) return;
    name_ = other.name_;
    height_ = other.height_;
    bold_ = other.bold_;
    color_ = other.color_;
    charset_ = other.charset_;
    changed();
}
void TFont::changed() {
    if (onChange_) onChange_();
}

}  // namespace tallymere
