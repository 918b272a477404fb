#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace tallymere::win32 {

// Receives the messages of one native window. The object must outlive its window; the window
// procedure finds it through the window's user data, which the first message sets.
class MessageHandler {
  public:
    virtual ~MessageHandler() = default;
    // Return the message's result; pass messages not handled to DefWindowProcW.
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

struct WindowClassSettings {
    const wchar_t* name = nullptr;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    HICON icon = nullptr;         // large and small icon; none when null
    HBRUSH background = nullptr;  // null: the handler paints the whole background
};

// Registers a window class whose procedure hands every message to the MessageHandler given to
// createHandledWindow. Registering the same name again does nothing. Throws std::runtime_error
// when the system refuses.
void registerHandledClass(const WindowClassSettings& settings);

// The placement and look of a new window.
struct WindowPlacement {
    DWORD exStyle = 0;
    DWORD style = 0;
    int left = CW_USEDEFAULT, top = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    HWND parent = nullptr;  // owner for a top-level window
    int id = 0;             // control id for a child window
};

// Creates a window of a class registered by registerHandledClass; its messages, WM_NCCREATE and
// WM_CREATE among them, go to `handler`. Throws std::runtime_error when the system refuses.
HWND createHandledWindow(MessageHandler& handler, const wchar_t* className,
                         const std::wstring& text, const WindowPlacement& placement);

// Creates a window of a system class (BUTTON, EDIT, STATIC, COMBOBOX) as a child control.
HWND createControl(const wchar_t* className, const std::wstring& text,
                   const WindowPlacement& placement);

// Marks the whole window for painting, with its background erased, if it is shown. A window
// that is not shown (or has a hidden parent) is painted in full when it is shown, so asking
// then would only cost a request to the window system; a form builds all its controls hidden.
void invalidateIfShown(HWND window);

// How a window drawn by its owner paints: onPaint gets the device context and the whole client
// area.
using PaintHandler = std::function<void(HDC, const RECT& client)>;

// Answers WM_PAINT for such a window: validates the region to paint and hands the client area to
// onPaint, if there is one. Returns the message's result.
LRESULT paintClientArea(HWND window, const PaintHandler& onPaint);

// The module (the program) that owns the windows, icons and resources.
HINSTANCE moduleInstance();

}  // namespace tallymere::win32
