#pragma once

#include <string>

#include "platform/component.h"

namespace tallymere {

// A text on its parent, drawn on the parent's surface: it takes no focus and
// stands below every windowed control. Unless Transparent, its box is filled
// with its colour (its parent's, by default).
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    // With AutoSize the label takes the size of its text: one line as wide as
    // the text, or with WordWrap the stored width and as many lines as needed.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    bool setProperty(const LayoutProperty& property, LoadContext& context) override;
    bool canFocus() const override { return false; }

  protected:
    bool isWindowed() const override { return false; }
    void fontChanged() override;

  private:
    void adjustBounds();

    std::string caption_;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
};

}  // namespace tallymere
