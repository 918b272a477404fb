/*
 * Implements a child window whose looks come entirely from its onPaint callback, used both for
 * WM_PAINT and for printing into a given device context. It can hold controls of its own, whose
 * notifications and colour requests it hands up to its parent. The window text lives in the
 * system's window, not in the object.
 */
#include "platform/win32/blocks/painted_window.h"

namespace tallymere::win32 {
namespace {

constexpr wchar_t kPaintedClass[] = L"TallymerePainted";

}  // namespace

PaintedWindow::~PaintedWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void PaintedWindow::create(HWND parent, const RECT& bounds, const std::wstring& text,
                           bool visible) {
    registerHandledClass({kPaintedClass, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr});
    WindowPlacement placement;
    // WS_CLIPCHILDREN keeps onPaint from drawing over the controls inside.
    placement.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
    placement.exStyle = WS_EX_CONTROLPARENT;
    placement.left = bounds.left;
    placement.top = bounds.top;
    placement.width = bounds.right - bounds.left;
    placement.height = bounds.bottom - bounds.top;
    placement.parent = parent;
    window_ = createHandledWindow(*this, kPaintedClass, text, placement);
}

void PaintedWindow::setText(const std::wstring& text) {
    SetWindowTextW(window_, text.c_str());
    // The default handling of WM_SETTEXT only stores the text of such a window, so the repaint is
    // asked for here.
    invalidateIfShown(window_);
}

std::wstring PaintedWindow::text() const {
    // One more for the terminating null, which GetWindowTextW counts in its limit: "Save" needs 5,
    // and the returned 4 trims it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return text;
}

LRESULT PaintedWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills everything
        case WM_PAINT:
            return paintClientArea(window, onPaint);
        case WM_PRINTCLIENT: {
            // Drawn into the device context given, as WM_PAINT draws on the screen.
            RECT client;
            GetClientRect(window, &client);
            if (onPaint) onPaint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            // Sent, not posted: the parent's answer, such as a brush, must be returned to the
            // control.
            return SendMessageW(GetParent(window), message, wParam, lParam);
        case WM_NCDESTROY:
            // A parent destroys its children with itself; clearing the handle keeps the destructor
            // from destroying it again.
            window_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tallymere::win32
