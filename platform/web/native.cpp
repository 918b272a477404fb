// Screen, fonts, theme colours, sound, locale and clipboard as the page gives them.
#include <emscripten/emscripten.h>

#include <vector>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/web_font.h"

namespace tallymere::native {

// CSS pixels are the layouts' pixels.
int screenPixelsPerInch() { return 96; }

// The page's viewport is the screen its forms are centred on.
int screenWidth() { return tm_screen_size(static_cast<int>(web::ScreenExtent::Width)); }
int screenHeight() { return tm_screen_size(static_cast<int>(web::ScreenExtent::Height)); }
bool screenIsNarrow() { return tm_screen_narrow() != 0; }

int fontLineHeight(const TFont& font) {
    if (const int stored = web::storedLineHeight(font); stored > 0) return stored;
    const web::WebFont shown = web::webFont(font);
    return tm_line_height(shown.face.c_str(), shown.pixels, shown.bold);
}

TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth) {
    const web::WebFont shown = web::webFont(font);
    int extent[2] = {0, 0};
    tm_measure_text(shown.face.c_str(), shown.pixels, shown.bold, text.data(), text.size(), flags,
                    wrapWidth, extent);
    return {extent[0], extent[1]};
}

// A page follows no desktop theme: its colours are the standard theme's of the Windows
// program, so that both look alike.
std::uint32_t themeColorRgb(TColor color) {
    switch (color) {
        case clWindow:
            return 0xFFFFFF;
        case clWindowText:
            return 0x000000;
        case clBtnFace:
            return 0xF0F0F0;
        case clBtnText:
            return 0x000000;
        case clBtnHighlight:
            return 0xFFFFFF;
        case clBtnShadow:
            return 0xA0A0A0;
        default:
            return 0xF0F0F0;
    }
}

Image systemIcon(SystemIcon icon) {
    Image image;
    image.width = image.height = 32;
    image.pixels.resize(32 * 32);
    tm_system_icon(static_cast<int>(icon), image.width, image.pixels.data());
    return image;
}

void beep() { tm_beep(); }

// A form's elements are made when it is first shown, so that the start makes only the main
// form's.
bool formWindowsMadeAtLoad() { return false; }

// The page goes on with its own tasks where the start has run for a while (dom.js).
void startPause() { tm_start_pause(); }

std::string decimalSeparator() { return web::takeText(tm_decimal_separator()); }

void setClipboardText(std::string_view text) { tm_set_clipboard(text.data(), text.size()); }

}  // namespace tallymere::native
