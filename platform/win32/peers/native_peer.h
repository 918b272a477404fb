#pragma once

// What every Win32 peer shares: the window it stands for, the component's events, the font and
// colours it was given, and the WindowPeer and ChildPeer methods done the same way for every
// window. Peers are found again by their window handle: a control's parent hears about it
// (WM_COMMAND, WM_DRAWITEM, WM_CTLCOLOR...) and hands the message to the control's peer, and
// the message loop hands every key to the peer of the focused window first.

#include <windows.h>

#include <string>

#include "platform/contract/backend.h"
#include "platform/win32/peers/accessibility.h"
#include "platform/win32/blocks/gdi.h"
#include "platform/win32/blocks/window_class.h"

namespace tallymere::win32 {

// The COLORREF of a colour constant or theme colour of the model.
COLORREF colorRef(TColor color);
// The model's font as a GDI font description.
FontDescription fontDescription(const TFont& font);

class NativePeer {
  public:
    explicit NativePeer(ControlEvents& events) : events_(events) {}
    virtual ~NativePeer();
    NativePeer(const NativePeer&) = delete;
    NativePeer& operator=(const NativePeer&) = delete;

    HWND handle() const { return window_; }
    ControlEvents& events() const { return events_; }

    // The peer of `window`, or of the nearest window above it that has one.
    static NativePeer* owning(HWND window);
    // The peer of exactly this window, or none.
    static NativePeer* of(HWND window);

    // A control's notification (WM_COMMAND code) that its parent received.
    virtual void command(int code) { (void)code; }
    // WM_DRAWITEM for an owner-drawn control.
    virtual void drawItem(const DRAWITEMSTRUCT& item) { (void)item; }
    // The brush a control's background is painted with, with the device context's colours set.
    virtual HBRUSH controlColor(HDC dc);
    // A peer that makes its window only once it is needed (a form's, with all it was given)
    // makes it here; a child's window needs its parent's.
    virtual void makeWindow() {}
    // A form's peer keeps the control that takes the focus when its window is next activated.
    virtual void rememberFocus(HWND control) { (void)control; }
    // A key the model did not take, before the native control sees it; true when the peer
    // handled it itself.
    virtual bool unhandledKey(const MSG& message) {
        (void)message;
        return false;
    }

    // The focus came in; reports it with the reason the program gave, or the one the input
    // implies (a mouse button held: a click; otherwise the window's activation).
    void reportFocusIn();
    // The reason the next focusIn is reported with.
    static void expectFocusReason(FocusReason reason);

  protected:
    // Registers the window as this peer's; alias registers another window (a combo box's list)
    // that stands for the same peer.
    void attach(HWND window, bool owned = true);
    void alias(HWND window);
    void detach();

    void applyFont(const TFont& font);
    // Keeps the font for the colours of the window's text without sending it to the window.
    void keepFont(const TFont& font);
    void applyColor(TColor color);
    void giveFocus(FocusReason reason);
    bool focusedNow() const;

    HFONT font() const { return font_; }
    COLORREF textColor() const { return textColor_; }
    COLORREF background() const { return background_; }

  private:
    HWND window_ = nullptr;
    bool owned_ = true;  // the peer destroys the window
    ControlEvents& events_;
    HFONT font_ = nullptr;  // a shared font
    COLORREF textColor_ = 0;
    COLORREF background_ = RGB(0xFF, 0xFF, 0xFF);
    Brush brush_;
};

// The WindowPeer methods (and ChildPeer's) over a NativePeer, for a peer interface `Interface`.
template <class Interface>
class Win32Peer : public Interface, public NativePeer {
  public:
    explicit Win32Peer(ControlEvents& events) : NativePeer(events) {}

    void setVisible(bool visible) override { ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE); }
    // Every control is enabled as it is made: only a change is sent to the window system.
    void setEnabled(bool enabled) override {
        if ((IsWindowEnabled(handle()) != FALSE) != enabled)
            EnableWindow(handle(), enabled ? TRUE : FALSE);
    }
    void setFont(const TFont& font) override { applyFont(font); }
    void setColor(TColor color) override { applyColor(color); }
    void setAccessibleName(std::string_view name) override {
        win32::setAccessibleName(handle(), name);
    }
    void setAccessibleDescription(std::string_view description) override {
        win32::setAccessibleDescription(handle(), description);
    }
    void setAccessibleRole(AccessibleRole role) override {
        win32::setAccessibleRole(handle(), role);
    }
    // A control is numbered as a dialog's controls are (GetDlgCtrlID).
    void setIdentifier(std::string_view name, int number) override {
        (void)name;
        if (number != 0 && (GetWindowLongPtrW(handle(), GWL_STYLE) & WS_CHILD) != 0)
            SetWindowLongPtrW(handle(), GWLP_ID, number);
    }
    void setFocus(FocusReason reason) override { giveFocus(reason); }
    bool hasFocus() const override { return focusedNow(); }
    void invalidate() override { invalidateIfShown(handle()); }

    // ChildPeer's, for the peers of controls. A window not shown is not redrawn: it is drawn
    // whole when it is shown.
    void setBounds(int left, int top, int width, int height) {
        MoveWindow(handle(), left, top, width, height, IsWindowVisible(handle()));
    }
    void bringToFront() {
        SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
};

// A control's peer: a Win32Peer of a ChildPeer interface.
template <class Interface>
class Win32ChildPeer : public Win32Peer<Interface> {
  public:
    using Win32Peer<Interface>::Win32Peer;
    void setBounds(int left, int top, int width, int height) override {
        Win32Peer<Interface>::setBounds(left, top, width, height);
    }
    void bringToFront() override { Win32Peer<Interface>::bringToFront(); }
};

// The window a child of `parent` is made in.
HWND parentWindow(WindowPeer& parent);

// The window's text (a control's content), as UTF-16.
std::wstring windowText(HWND window);

// The placement of a new child control of `parent`, hidden, at 0,0 with no size.
WindowPlacement childPlacement(WindowPeer& parent, DWORD style);

// Routes the messages a parent window receives about its controls to their peers; true when
// one handled it, with the result.
bool routeControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The model's key code of a Win32 virtual key, 0 for a key the model does not know.
int modelKey(WPARAM virtualKey);

// The Shift, Ctrl and Alt keys held now, as the model combines them (scShift, ...).
int shiftState();

// Hands a key message to the peer of the window it is for: the model first, then the peer.
// True when it is taken and must go no further.
bool filterKey(const MSG& message);

}  // namespace tallymere::win32
