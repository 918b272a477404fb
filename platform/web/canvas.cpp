/*
 * Passes the model's drawing on to the page's functions, with colours put through colorToRgb and
 * fonts through webFont first. No element number goes along with these calls.
 */
#include "platform/web/canvas.h"

#include "platform/web/dom.h"
#include "platform/web/web_font.h"

namespace tallymere::web {

void DomCanvas::fillRect(int left, int top, int width, int height, TColor color) {
    tm_fill(left, top, width, height, colorToRgb(color));
}

void DomCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    tm_line(x1, y1, x2, y2, colorToRgb(color));
}

void DomCanvas::drawText(int left, int top, int width, int height, std::string_view text,
                         const TFont& font, TColor color, unsigned flags) {
    // Held in a local so that the face's characters stay valid while tm_draw_text reads them.
    const WebFont shown = webFont(font);
    tm_draw_text(left, top, width, height, text.data(), text.size(), shown.face.c_str(),
                 shown.pixels, shown.bold, colorToRgb(color), flags);
}

void DomCanvas::drawImage(int x, int y, const Image& image) {
    // An empty image is skipped before its pixel pointer is handed over.
    if (!image.empty()) tm_draw_image(x, y, image.width, image.height, image.pixels.data());
}

void DomCanvas::setClip(int left, int top, int width, int height) {
    tm_clip(left, top, width, height);
}

}  // namespace tallymere::web
