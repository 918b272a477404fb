#pragma once

#include <windows.h>

#include "platform/contract/backend.h"
#include "platform/win32/blocks/gdi_canvas.h"

namespace tallymere::win32 {

// The model's Canvas over a GdiCanvas: colours and fonts of the model become GDI's.
class ModelCanvas final : public Canvas {
  public:
    ModelCanvas(HDC dc, int width, int height) : canvas_(dc, width, height) {}

    int width() const override { return canvas_.width(); }
    int height() const override { return canvas_.height(); }
    void fillRect(int left, int top, int width, int height, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    void drawText(int left, int top, int width, int height, std::string_view text,
                  const TFont& font, TColor color, unsigned flags) override;
    void drawImage(int x, int y, const Image& image) override;
    void setClip(int left, int top, int width, int height) override;

  private:
    GdiCanvas canvas_;
};

// Lets the model paint a window of this size into `dc`.
void paintThroughModel(ControlEvents& events, HDC dc, int width, int height);

}  // namespace tallymere::win32
