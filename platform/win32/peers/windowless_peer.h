#pragma once

// A child that has no window of its own (a label): it keeps its place, size and visibility, and
// is painted by the model inside the window of its parent, which paints its windowless children
// in z-order over what it paints itself. Each native window costs the program a round trip to
// the window system as it is made, moved and shown; a form full of labels starts much faster
// without theirs.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/contract/backend.h"

namespace tallymere::win32 {

// A windowless child as assistive tools see it: its name and its place in the parent.
struct WindowlessElement {
    std::wstring name;
    RECT bounds;
};

class WindowlessPeer final : public ChildPeer {
  public:
    WindowlessPeer(HWND parent, ControlEvents& events);
    ~WindowlessPeer() override;
    WindowlessPeer(const WindowlessPeer&) = delete;
    WindowlessPeer& operator=(const WindowlessPeer&) = delete;

    void setVisible(bool visible) override;
    // Taking input and the font's look are the model's, which paints with them.
    void setEnabled(bool enabled) override { (void)enabled, invalidate(); }
    void setFont(const TFont& font) override { (void)font, invalidate(); }
    void setColor(TColor color) override { (void)color, invalidate(); }
    void setAccessibleName(std::string_view name) override { accessibleName_ = name; }
    // Assistive tools read a label by its text and bounds alone.
    void setAccessibleDescription(std::string_view description) override { (void)description; }
    // Without a window there is no focus to take.
    void setFocus(FocusReason reason) override { (void)reason; }
    bool hasFocus() const override { return false; }
    void invalidate() override;

    void setBounds(int left, int top, int width, int height) override;
    void bringToFront() override;

    // Paints the windowless children of `parent` into its device context, lowest first, each
    // cut off at its bounds; the parent's own painting is in the context already.
    static void paintChildren(HWND parent, HDC dc);
    // The shown windowless children of `parent` that have a name, lowest first.
    static std::vector<WindowlessElement> accessibleChildren(HWND parent);

  private:
    void paint(HDC dc) const;

    HWND parent_;
    ControlEvents& events_;
    RECT bounds_{0, 0, 0, 0};
    bool visible_ = false;
    std::string accessibleName_;
};

}  // namespace tallymere::win32
