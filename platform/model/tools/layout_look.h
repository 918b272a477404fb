#pragma once

// What the build tools that draw a layout without the program (the page's first frame, the
// start-up yardstick generators) read from a stored layout: each object's place, texts,
// colours, font and flags, and the colours the layout names. A property they do not know stops
// them, so that the yardsticks follow the layout or the build says why they cannot.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/layout_reader.h"

namespace tallymere::bench {

struct LookFont {
    std::string face = "MS Sans Serif";
    int height = -11;
    bool bold = false;
    std::string color = "clWindowText";
};

// What one object of the layout asks for, read from its properties.
struct Look {
    std::string caption, text, glyph, color, bevelOuter = "bvRaised", bevelInner = "bvNone";
    int left = 0, top = 0, width = 0, height = 0, clientWidth = -1, clientHeight = -1;
    int numGlyphs = 1, bevelWidth = 1;
    bool autoSize = true, wordWrap = false, transparent = false, ownFont = false;
    std::vector<std::string> items;
    LookFont font;

    // The client size the form asks for (its outer size less a frame where it gives none).
    int formClientWidth() const { return clientWidth >= 0 ? clientWidth : width - 8; }
    int formClientHeight() const { return clientHeight >= 0 ? clientHeight : height - 27; }
};

// Throws std::runtime_error naming the object and its line.
[[noreturn]] void fail(const LayoutObject& object, const std::string& what);

// The object's look; what it does not set comes from the parent's font.
Look lookOf(const LayoutObject& object, const LookFont& parentFont);

// 0xRRGGBB of a colour constant (clGreen); none for a theme colour (clBtnFace).
std::optional<unsigned> fixedRgb(const std::string& name);

// A C++ string literal holding the bytes of `text`.
std::string stringLiteral(const std::string& text);

// `text` in HTML, its <, & and " escaped.
std::string htmlEscaped(const std::string& text);

// The CSS #rrggbb of a colour the layout names, a theme's colour as the program's page shows it;
// an unknown name fails naming `object`.
std::string pageCssColor(const LayoutObject& object, const std::string& name);

// The main function of a generator: checks that it was given `argumentCount` arguments (the
// layout and the output file first, `usage` names them all), reads the layout, and writes the
// source that `generate` makes of it (given the arguments after those two). Prints what went
// wrong and returns non-zero when anything does.
int runGenerator(int argc, char** argv, int argumentCount, const char* usage,
                 const std::function<std::string(const LayoutObject&, char** rest)>& generate);

}  // namespace tallymere::bench
