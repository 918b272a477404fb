#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/blocks/window_class.h"

namespace tallymere::win32 {

// How a form's frame looks.
enum class FormFrame {
    Sizeable,  // WS_OVERLAPPEDWINDOW: icon, minimise, maximise and close boxes
    Dialog,    // a dialog frame: only a close box, no icon, no resizing
};

DWORD frameStyle(FormFrame frame);
DWORD frameExStyle(FormFrame frame);

// The outer size (frame and title bar included) of a window with this client size and style.
SIZE outerSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

// The top-left corner that centres a window of this outer size on the primary monitor's work
// area (the screen without the taskbar), never left of or above it.
POINT centredOnWorkArea(SIZE outer);

// Limits of a window's outer size; 0 means no limit. Held on every change of size, by the frame
// or by maximising, through WM_GETMINMAXINFO.
struct SizeConstraints {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};
void applyConstraints(const SizeConstraints& constraints, MINMAXINFO& info);

// The boxes of a frame's title bar: close (with the window menu), minimise, maximise. A
// dialog frame never has the last two.
struct FrameBoxes {
    bool close = true;
    bool minimize = true;
    bool maximize = true;
};

// The style of a frame with these boxes.
DWORD boxedStyle(FormFrame frame, FrameBoxes boxes);

// Everything a form's window is made with, so that it is made once as it is to be shown.
struct FormSettings {
    std::string caption;  // UTF-8
    FormFrame frame = FormFrame::Sizeable;
    FrameBoxes boxes;
    int clientWidth = 0, clientHeight = 0;
    SizeConstraints constraints;  // as setConstraints takes them
    bool placed = false;          // at `corner`; otherwise centred on the work area when shown
    POINT corner{0, 0};           // the outer top-left corner on the screen
    bool enabled = true;
    COLORREF background = RGB(0xC0, 0xC0, 0xC0);
    // Shown by a sizeable frame only. The forms' window class has the first form's icon, so a
    // form with that icon is sent none.
    HICON icon = nullptr;
    HWND owner = nullptr;
};

// The window's outer size for these settings: the client size in its frame, within the
// constraints (and with the frame they leave it under Wine, see setConstraints).
SIZE outerSize(const FormSettings& settings);

// A top-level window for a form: its frame, caption, client size, background and size
// constraints, centred on the work area when it is first shown. What happens inside it is told
// through the callbacks; each one returns true when it handled its message. The window is made
// by create, with its final style, size, place and icon, and destroyed with the object.
class FormWindow : public MessageHandler {
  public:
    FormWindow() = default;
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void create(const FormSettings& settings);
    HWND handle() const { return window_; }

    void setCaption(const std::string& caption);
    using FrameBoxes = win32::FrameBoxes;
    // Gives the window another frame, keeping its outer size, with the boxes given.
    void setFrame(FormFrame frame, FrameBoxes boxes);
    void setBackground(COLORREF color);
    COLORREF background() const { return background_; }
    // Limits the outer size from now on. Under Wine a fixed size (minimum equal to maximum) also
    // takes the sizing border away, which the window manager there needs to hold the size;
    // constraints() then gives the limits of the window without the border.
    void setConstraints(const SizeConstraints& constraints);
    const SizeConstraints& constraints() const { return constraints_; }
    // Shows the window, centred on the work area the first time unless it was placed before.
    void show(int showCommand = SW_SHOWNORMAL);
    // Moves the window's outer top-left corner to this point of the screen.
    void moveTo(POINT corner);
    // The control that takes the focus when the form is first activated. Later activations give
    // the focus back to the control that had it when the form was deactivated, so the system
    // never leaves it on the form itself; the control then gets WM_SETFOCUS again.
    void setInitialFocus(HWND control) { focusedChild_ = control; }

    // Paints over the background, which is already filled with the form's colour.
    PaintHandler onPaint;
    // WM_COMMAND from a child control: its id and notification code.
    std::function<bool(int id, int code, HWND control)> onCommand;
    // WM_DRAWITEM for an owner-drawn child.
    std::function<bool(const DRAWITEMSTRUCT&)> onDrawItem;
    // The title bar's close box, the system menu's Close or Alt+F4; the default destroys it.
    std::function<bool()> onClose;
    // WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC and the like: the brush for a child's background.
    std::function<HBRUSH(UINT message, HDC, HWND control)> onControlColor;
    // Any other message, before the default handling.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> onMessage;
    // The window has been destroyed (the main form ends the program here).
    std::function<void()> onDestroyed;

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void clampToConstraints(WINDOWPOS& position) const;
    void setIcon(FormFrame frame);

    HWND window_ = nullptr;
    COLORREF background_ = 0;
    HBRUSH backgroundBrush_ = nullptr;
    SizeConstraints constraints_;
    HWND focusedChild_ = nullptr;
    HICON icon_ = nullptr;
    bool placed_ = false;
};

}  // namespace tallymere::win32
