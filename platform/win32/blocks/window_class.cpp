/*
 * Ties native windows to C++ objects. A class registered here uses forwardingProcedure;
 * createHandledWindow passes the handler's address along, and the procedure keeps it in the
 * window's user data from WM_NCCREATE to WM_NCDESTROY. The class therefore has to be registered
 * before its first window is created. Controls keep the procedure of their system class instead.
 */
#include "platform/win32/blocks/window_class.h"

#include <stdexcept>

namespace tallymere::win32 {
namespace {

LRESULT CALLBACK forwardingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* handler = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (handler == nullptr && message == WM_NCCREATE) {
        // The first message carries the handler given to CreateWindowExW.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        handler = static_cast<MessageHandler*>(create->lpCreateParams);
        // Stored before the handler is first called, so messages sent while CreateWindowExW is
        // still running, such as WM_CREATE, find it too.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handler));
    }
    // A few messages (WM_GETMINMAXINFO) can come before WM_NCCREATE.
    if (handler == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = handler->handleMessage(window, message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets, so the pointer is dropped only after the
    // handler has seen it. From here on just the window is touched, not the handler.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return result;
}

}  // namespace

HINSTANCE moduleInstance() { return GetModuleHandleW(nullptr); }

void invalidateIfShown(HWND window) {
    if (IsWindowVisible(window)) InvalidateRect(window, nullptr, TRUE);
}

void registerHandledClass(const WindowClassSettings& settings) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // The name alone decides: a second call with another style, icon or background leaves the
    // first registration as it is.
    if (GetClassInfoExW(moduleInstance(), settings.name, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = settings.style;
    windowClass.lpfnWndProc = forwardingProcedure;
    windowClass.hInstance = moduleInstance();
    windowClass.hIcon = settings.icon;
    windowClass.hIconSm = settings.icon;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = settings.background;
    windowClass.lpszClassName = settings.name;
    if (RegisterClassExW(&windowClass) == 0) throw std::runtime_error("RegisterClassExW failed");
}

HWND createHandledWindow(MessageHandler& handler, const wchar_t* className,
                         const std::wstring& text, const WindowPlacement& placement) {
    // The handler turns into void* from MessageHandler*, the very type the procedure casts back
    // to; a pointer to a derived class could hold a different address.
    HWND window = CreateWindowExW(
        placement.exStyle, className, text.c_str(), placement.style, placement.left, placement.top,
        placement.width, placement.height, placement.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(placement.id)), moduleInstance(), &handler);
    if (window == nullptr) throw std::runtime_error("CreateWindowExW failed");
    return window;
}

HWND createControl(const wchar_t* className, const std::wstring& text,
                   const WindowPlacement& placement) {
    // WS_CHILD is added here because Windows reads the menu argument as a control id only for a
    // child window.
    HWND control = CreateWindowExW(
        placement.exStyle, className, text.c_str(), placement.style | WS_CHILD, placement.left,
        placement.top, placement.width, placement.height, placement.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(placement.id)), moduleInstance(), nullptr);
    if (control == nullptr) throw std::runtime_error("CreateWindowExW failed for a control");
    return control;
}

LRESULT paintClientArea(HWND window, const PaintHandler& onPaint) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even without onPaint; otherwise the region would stay invalid
    // and WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    if (onPaint) onPaint(dc, client);
    EndPaint(window, &paint);
    return 0;
}

}  // namespace tallymere::win32
