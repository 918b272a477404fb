/*
 * Declares the canvas a component paints on, which stores only its extent and leaves the drawing
 * to the page. tm_paint builds one on its stack for each paint event, so a component must not keep
 * a reference to it once paint returns.
 */
#pragma once

#include <string_view>

#include "platform/contract/backend.h"

namespace tallymere::web {

// The canvas of the element being painted, the model's pixels being CSS pixels.
class DomCanvas final : public Canvas {
  public:
    DomCanvas(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void fillRect(int left, int top, int width, int height, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    void drawText(int left, int top, int width, int height, std::string_view text,
                  const TFont& font, TColor color, unsigned flags) override;
    void drawImage(int x, int y, const Image& image) override;
    void setClip(int left, int top, int width, int height) override;

  private:
    int width_;
    int height_;
};

}  // namespace tallymere::web
