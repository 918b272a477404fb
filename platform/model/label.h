#pragma once

#include <string>

#include "platform/model/component.h"

namespace tallymere {

// A text on its parent, painted by the layer: it takes no focus and stands
// below every windowed control. Unless Transparent, its box is filled with its
// colour (its parent's, by default). Assistive tools read it as static text,
// and as the caption of its FocusControl when it has one.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* owner);

    static const ComponentClass& componentClass();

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
    // The control this label is the caption of, or none.
    TControl* FocusControl() const { return focusControl_; }
    void setFocusControl(TControl* control);
    // A label is painted inside its parent's window; with a window of its own,
    // tools that read windows find its text there. Chosen before the window is
    // made.
    bool OwnWindow() const { return ownWindow_; }
    void setOwnWindow(bool ownWindow) { ownWindow_ = ownWindow; }

    void loaded() override;
    bool canFocus() const override { return false; }
    bool isWindowed() const override { return false; }

  protected:
    void paint(Canvas& canvas) override;
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override;
    void siblingsMade() override;
    void fontChanged() override;

  private:
    void adjustBounds();
    unsigned textFlags() const;
    void pushFocusControl();

    std::string caption_;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool ownWindow_ = false;
    TControl* focusControl_ = nullptr;
};

}  // namespace tallymere
