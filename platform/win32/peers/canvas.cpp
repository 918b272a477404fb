/*
 * Turns the model's drawing calls into GDI ones, converting colours and fonts on each call and
 * passing coordinates on unchanged.
 */
#include "platform/win32/peers/canvas.h"

#include "platform/win32/peers/native_peer.h"

namespace tallymere::win32 {

void ModelCanvas::fillRect(int left, int top, int width, int height, TColor color) {
    canvas_.fillRect(left, top, width, height, colorRef(color));
}

void ModelCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    canvas_.drawLine(x1, y1, x2, y2, colorRef(color));
}

void ModelCanvas::drawText(int left, int top, int width, int height, std::string_view text,
                           const TFont& font, TColor color, unsigned flags) {
    // Only these two flags reach GDI; other bits are dropped here.
    canvas_.drawText(left, top, width, height, text, fontDescription(font), colorRef(color),
                     (flags & TextFlags::WordWrap) != 0, (flags & TextFlags::Mnemonic) != 0);
}

void ModelCanvas::drawImage(int x, int y, const Image& image) {
    // The pixels go as a bare pointer, so width and height must match what the image holds.
    if (!image.empty()) canvas_.drawImage(x, y, image.width, image.height, image.pixels.data());
}

void ModelCanvas::setClip(int left, int top, int width, int height) {
    canvas_.setClip(left, top, width, height);
}

void paintThroughModel(ControlEvents& events, HDC dc, int width, int height) {
    // The canvas lives only for this call, so the model must not keep a reference to it.
    ModelCanvas canvas(dc, width, height);
    events.paint(canvas);
}

}  // namespace tallymere::win32
