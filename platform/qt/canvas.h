/*
 * Adapts a QPainter to the Canvas interface, so that components can paint without knowing Qt; the
 * drawing itself goes straight to the painter.
 */
#pragma once

#include <QPainter>

#include "platform/contract/backend.h"

namespace tallymere::qt {

// The model's Canvas on a QPainter that paints a widget.
class QtCanvas final : public Canvas {
  public:
    // The size is a copy taken here and does not follow a later resize, so a canvas suits a single
    // paint pass.
    QtCanvas(QPainter& painter, int width, int height)
        : painter_(painter), width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void fillRect(int left, int top, int width, int height, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    void drawText(int left, int top, int width, int height, std::string_view text,
                  const TFont& font, TColor color, unsigned flags) override;
    void drawImage(int x, int y, const Image& image) override;
    void setClip(int left, int top, int width, int height) override;

  private:
    // Borrowed, not owned: the painter must outlive the canvas.
    QPainter& painter_;
    int width_, height_;
};

}  // namespace tallymere::qt
