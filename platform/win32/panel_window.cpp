/*
 * Runs a child window that draws itself from a stored look. create() registers the class and makes
 * the window, after which its messages arrive in handleMessage(). The setters change look_ and
 * invalidate the window, and the next WM_PAINT draws from it. Call create() before the setters,
 * which need the window's handle.
 */
#include "platform/win32/panel_window.h"

namespace tallymere::win32 {
namespace {

constexpr wchar_t kPanelClass[] = L"TallymerePanel";

}  // namespace

PanelWindow::~PanelWindow() {
    // WM_NCDESTROY clears window_, so a panel already destroyed along with its parent is not
    // destroyed a second time.
    if (window_ != nullptr) DestroyWindow(window_);
}

void PanelWindow::create(HWND parent, const RECT& bounds, const PanelLook& look) {
    registerHandledClass({kPanelClass, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr});
    // Stored before the window exists, since painting draws from look_.
    look_ = look;
    WindowPlacement placement;
    placement.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    placement.exStyle = WS_EX_CONTROLPARENT;
    placement.left = bounds.left;
    placement.top = bounds.top;
    placement.width = bounds.right - bounds.left;
    placement.height = bounds.bottom - bounds.top;
    placement.parent = parent;
    window_ = createHandledWindow(*this, kPanelClass, look.caption, placement);
}

void PanelWindow::setLook(const PanelLook& look) {
    look_ = look;
    SetWindowTextW(window_, look_.caption.c_str());
    // paintPanel draws from look_, so changing the window text alone would leave the old picture
    // standing.
    InvalidateRect(window_, nullptr, TRUE);
}

void PanelWindow::setCaption(const std::wstring& caption) {
    look_.caption = caption;
    SetWindowTextW(window_, caption.c_str());
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT PanelWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills everything
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            paintPanel(dc, client, look_);
            if (onPaint) onPaint(dc, client);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            // Sent rather than posted because the parent's answer is needed: for the WM_CTLCOLOR
            // messages it is the brush.
            return SendMessageW(GetParent(window), message, wParam, lParam);
        case WM_NCDESTROY:
            window_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tallymere::win32
