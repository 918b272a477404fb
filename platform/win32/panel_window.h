#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/gdi.h"
#include "platform/win32/window_class.h"

namespace tallymere::win32 {

// A child window that paints a panel (bevels, colour, caption) and holds controls of its own.
// Its caption is also its window text, so tools that read windows find it. The messages its
// controls send (WM_COMMAND, WM_DRAWITEM, WM_CTLCOLOR...) go on to its parent, so one handler
// serves a form and all its panels. It takes no focus.
class PanelWindow : public MessageHandler {
  public:
    PanelWindow() = default;
    ~PanelWindow() override;
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    void create(HWND parent, const RECT& bounds, const PanelLook& look);
    HWND handle() const { return window_; }

    const PanelLook& look() const { return look_; }
    void setLook(const PanelLook& look);
    void setCaption(const std::wstring& caption);

    // Paints over the panel (labels that stand on it).
    std::function<void(HDC, const RECT& client)> onPaint;

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    HWND window_ = nullptr;
    PanelLook look_;
};

}  // namespace tallymere::win32
