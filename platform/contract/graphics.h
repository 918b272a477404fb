#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tallymere {

// A colour as the layouts name it: an RGB value 0xRRGGBB, or one of the theme's
// colours (clWindow, clBtnFace, ...) that is looked up in the running palette
// whenever it is drawn.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x800000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x808000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x008080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;

// Theme colours carry this flag; the low byte says which one.
inline constexpr TColor clThemeFlag = 0x80000000;
inline constexpr TColor clWindow = clThemeFlag | 1;
inline constexpr TColor clWindowText = clThemeFlag | 2;
inline constexpr TColor clBtnFace = clThemeFlag | 3;
inline constexpr TColor clBtnText = clThemeFlag | 4;
inline constexpr TColor clBtnHighlight = clThemeFlag | 5;
inline constexpr TColor clBtnShadow = clThemeFlag | 6;

// The colour's RGB value; theme colours come from the running palette.
std::uint32_t colorToRgb(TColor color);

// Looks a colour constant up by its name ("clGreen"); false for an unknown name.
bool colorFromName(const std::string& name, TColor& color);
// The name of a colour constant ("clGreen"); empty for a colour that has none.
std::string colorName(TColor color);

// windows.h defines the same name as a macro of the same value.
#ifndef DEFAULT_CHARSET
inline constexpr int DEFAULT_CHARSET = 1;
#endif

// A font as the layouts store it. Height follows the stored convention: a
// negative value is the character height in pixels without internal leading.
// Every change is reported to the owner through the change callback, so the
// control can push it to its widget.
class TFont {
  public:
    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    bool Bold() const { return bold_; }
    TColor Color() const { return color_; }
    int Charset() const { return charset_; }

    void setName(std::string name);
    void setHeight(int height);
    void setBold(bool bold);
    void setColor(TColor color);
    void setCharset(int charset);

    // Copies the values of another font, as a control does from its parent.
    void assign(const TFont& other);
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    bool operator==(const TFont& other) const {
        return name_ == other.name_ && height_ == other.height_ && bold_ == other.bold_ &&
               color_ == other.color_ && charset_ == other.charset_;
    }

  private:
    void changed();

    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    bool bold_ = false;
    TColor color_ = clWindowText;
    int charset_ = DEFAULT_CHARSET;
    std::function<void()> onChange_;
};

// The height in pixels of one line of text in this font, the figure a layout's
// TextHeight was measured as (the backend measures it).
int textHeight(const TFont& font);

// Scales a value by numerator / denominator, rounded to nearest, as layouts are
// scaled while loading.
int mulDiv(int value, int numerator, int denominator);

}  // namespace tallymere
