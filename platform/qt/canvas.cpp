/*
 * Carries out the model's drawing calls on a QPainter, converting colours, fonts, text and images
 * to Qt's types on the way. Pen, font and clip stay set on the painter after a call, so each
 * drawing method sets the ones it needs itself, except the clip.
 */
#include "platform/qt/canvas.h"

#include "platform/qt/qt_bridge.h"

namespace tallymere::qt {

void QtCanvas::fillRect(int left, int top, int width, int height, TColor color) {
    painter_.fillRect(QRect(left, top, width, height), toQColor(color));
}

void QtCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    painter_.setPen(toQColor(color));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtCanvas::drawText(int left, int top, int width, int height, std::string_view text,
                        const TFont& font, TColor color, unsigned flags) {
    int qtFlags = Qt::AlignLeft | Qt::AlignTop;
    // Wrapping wins over single-line mode, which is chosen only for text without a line break,
    // because it would otherwise run the lines together.
    if (flags & TextFlags::WordWrap)
        qtFlags |= Qt::TextWordWrap;
    else if (!hasLineBreak(text))
        qtFlags |= Qt::TextSingleLine;
    if (flags & TextFlags::Mnemonic) qtFlags |= Qt::TextShowMnemonic;
    painter_.setFont(toQFont(font));
    painter_.setPen(toQColor(color));
    painter_.drawText(QRect(left, top, width, height), qtFlags, withLineFeeds(text));
}

void QtCanvas::drawImage(int x, int y, const Image& image) {
    painter_.drawImage(x, y, toQImage(image));
}

// Replaces the previous clip instead of intersecting with it.
void QtCanvas::setClip(int left, int top, int width, int height) {
    painter_.setClipRect(QRect(left, top, width, height));
}

}  // namespace tallymere::qt
