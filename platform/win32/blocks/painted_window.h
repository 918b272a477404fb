#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/blocks/window_class.h"

namespace tallymere::win32 {

// A child window drawn wholly by its owner (a label, a panel) through onPaint, which gets the
// whole client area to fill. It takes no focus and may hold controls of its own: the messages
// they send (WM_COMMAND, WM_DRAWITEM, WM_CTLCOLOR...) go on to its parent, so one handler
// serves a form and all its panels. Its window text is what it shows (a panel's caption, a
// label's text), so tools that read windows find it.
class PaintedWindow : public MessageHandler {
  public:
    PaintedWindow() = default;
    ~PaintedWindow() override;
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;

    // Makes the window, shown or (visible false) hidden until ShowWindow shows it.
    void create(HWND parent, const RECT& bounds, const std::wstring& text, bool visible = true);
    HWND handle() const { return window_; }

    // Sets the window text and paints the window again.
    void setText(const std::wstring& text);
    std::wstring text() const;

    PaintHandler onPaint;

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    HWND window_ = nullptr;
};

}  // namespace tallymere::win32
