#include "platform/graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/qt_bridge.h"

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

// The faces the layouts name are bitmap faces that Linux does not have. Each
// stands in as a scalable face of similar widths; the replaced face's lines are
// taller for their character height than the stand-in's, and the line height
// kept here is what layouts were measured with, so a layout is scaled only when
// the screen's resolution changes its font.
struct FaceStandIn {
    const char* replaced;
    const char* face;
    int lineHeight;       // line height of the replaced face ...
    int characterHeight;  // ... for this character height
};

constexpr std::array kStandIns{
    FaceStandIn{"MS Sans Serif", "Liberation Sans", 16, 13},
    FaceStandIn{"System", "Liberation Sans", 16, 13},
};

const FaceStandIn* standInFor(const std::string& name) {
    for (const auto& s : kStandIns)
        if (name == s.replaced) return &s;
    return nullptr;
}

QPalette::ColorRole themeRole(TColor color) {
    switch (color) {
        case clWindow:
            return QPalette::Base;
        case clWindowText:
            return QPalette::Text;
        case clBtnFace:
            return QPalette::Button;
        case clBtnText:
            return QPalette::ButtonText;
        case clBtnHighlight:
            return QPalette::Light;
        case clBtnShadow:
            return QPalette::Dark;
        default:
            return QPalette::Window;
    }
}

}  // namespace

std::uint32_t colorToRgb(TColor color) {
    if ((color & clThemeFlag) == 0) return color & 0xFFFFFF;
    return QApplication::palette().color(themeRole(color)).rgb() & 0xFFFFFF;
}

bool colorFromName(const std::string& name, TColor& color) {
    for (const auto& c : kNamedColors) {
        if (name == c.name) {
            color = c.color;
            return true;
        }
    }
    return false;
}

QColor toQColor(TColor color) { return QColor::fromRgb(colorToRgb(color)); }

QFont toQFont(const TFont& font) {
    const FaceStandIn* standIn = standInFor(font.Name());
    QFont f(QString::fromStdString(standIn ? standIn->face : font.Name()));
    // A negative height is the character height, which is a scalable face's
    // pixel size; a positive one is the whole line.
    int pixels = std::abs(font.Height());
    if (font.Height() > 0 && standIn)
        pixels = mulDiv(pixels, standIn->characterHeight, standIn->lineHeight);
    f.setPixelSize(std::max(1, pixels));
    f.setBold(font.Bold());
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

int textHeight(const TFont& font) {
    if (const FaceStandIn* standIn = standInFor(font.Name()); standIn && font.Height() < 0)
        return mulDiv(-font.Height(), standIn->lineHeight, standIn->characterHeight);
    if (font.Height() > 0 && standInFor(font.Name())) return font.Height();
    return QFontMetrics(toQFont(font)).height();
}

int mulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return value;
    // The product is formed in double, so it cannot overflow int; halves round away from zero. For
    // -11, 120 and 96 this is -13.75, giving -14.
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
// Several differing values cause one callback, not one each, and the callback itself is neither
// copied nor compared.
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
