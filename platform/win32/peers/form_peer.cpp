// The form's native window: a FormWindow whose client area the model paints, that hands the
// title bar's close requests to the form and its controls' messages to their peers.
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/win32/blocks/form_window.h"
#include "platform/win32/blocks/message_loop.h"
#include "platform/win32/peers/canvas.h"
#include "platform/win32/peers/native_peer.h"
#include "platform/win32/peers/windowless_peer.h"

namespace tallymere {

namespace {

using win32::NativePeer;

// The list pointer travels in the LPARAM. Windows that are already disabled are left out, so
// setModal(false) won't enable what something else had disabled. Returning TRUE keeps the
// enumeration going.
BOOL CALLBACK collectEnabledWindow(HWND window, LPARAM list) {
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

struct OriginSearch {
    HWND dialog;
    HWND found;
};

BOOL CALLBACK findShownWindow(HWND window, LPARAM search) {
    auto& origin = *reinterpret_cast<OriginSearch*>(search);
    if (window == origin.dialog || !IsWindowVisible(window) || IsIconic(window)) return TRUE;
    origin.found = window;
    return FALSE;
}

// The window a dialog is opened from: the program's active window, else the first of its
// windows that is shown.
HWND originWindow(HWND dialog) {
    if (HWND active = GetActiveWindow(); active != nullptr && active != dialog) return active;
    OriginSearch search{dialog, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findShownWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window is made once it is needed (for its first control, or to be shown), with all the
// model gave it until then: its style, size, place, frame and icon are final as it is made.
class FormWindowPeer final : public win32::Win32Peer<FormPeer> {
  public:
    explicit FormWindowPeer(ControlEvents& events) : Win32Peer(events) {
        window_.onPaint = [this](HDC dc, const RECT& client) {
            win32::paintThroughModel(this->events(), dc, client.right, client.bottom);
            win32::WindowlessPeer::paintChildren(handle(), dc);
        };
        window_.onClose = [this] {
            this->events().closeRequested();
            return true;
        };
        window_.onMessage = [](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            return win32::routeControlMessage(message, wParam, lParam, result);
        };
        settings_.icon = LoadIconW(win32::moduleInstance(), L"MAINICON");
    }
    ~FormWindowPeer() override {
        for (bool* done : loops_) *done = true;
        setModal(false);
        detach();
    }

    void makeWindow() override {
        if (made()) return;
        window_.create(settings_);
        attach(window_.handle(), false);  // the FormWindow destroys it
        win32::setAccessibleDialog(handle(), dialog_);
        win32::setAccessibleRole(handle(), role_);
        win32::setAccessibleName(handle(), accessibleName_);
        win32::setAccessibleDescription(handle(), accessibleDescription_);
    }

    void setVisible(bool visible) override {
        // A modal window going away gives the others their input back first, so that the one
        // below it becomes the active window, with the focus where it was.
        if (!visible) setModal(false);
        if (made()) ShowWindow(handle(), visible ? SW_SHOW : SW_HIDE);
    }
    void setEnabled(bool enabled) override {
        settings_.enabled = enabled;
        if (made()) Win32Peer::setEnabled(enabled);
    }
    // The title bar's text is in the system's font; the form's font is the colours' only.
    void setFont(const TFont& font) override { keepFont(font); }
    void setAccessibleName(std::string_view name) override {
        accessibleName_ = name;
        if (made()) win32::setAccessibleName(handle(), name);
    }
    void setAccessibleDescription(std::string_view description) override {
        accessibleDescription_ = description;
        if (made()) win32::setAccessibleDescription(handle(), description);
    }
    void setAccessibleRole(AccessibleRole role) override {
        role_ = role;
        if (made()) win32::setAccessibleRole(handle(), role);
    }
    // A top-level window has no number.
    void setIdentifier(std::string_view, int) override {}
    void setColor(TColor color) override {
        settings_.background = win32::colorRef(color);
        if (made()) window_.setBackground(settings_.background);
    }
    void setFocus(FocusReason reason) override {
        makeWindow();
        Win32Peer::setFocus(reason);
    }
    bool hasFocus() const override { return made() && Win32Peer::hasFocus(); }
    void invalidate() override {
        if (made()) Win32Peer::invalidate();
    }
    void rememberFocus(HWND control) override { window_.setInitialFocus(control); }

    void setCaption(std::string_view caption) override {
        settings_.caption = caption;
        if (made()) window_.setCaption(settings_.caption);
    }
    void setClientSize(int width, int height) override {
        settings_.clientWidth = width;
        settings_.clientHeight = height;
        if (!made()) return;
        const SIZE outer = win32::outerSizeForClient(width, height, style(), exStyle());
        SetWindowPos(handle(), nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void moveTo(int left, int top) override {
        settings_.placed = true;
        settings_.corner = {left, top};
        if (made()) window_.moveTo(settings_.corner);
    }
    // Centred by the size the frame really has, which the model only estimates.
    void moveToScreenCentre(int, int) override {
        SIZE outer = win32::outerSize(settings_);
        if (made()) {
            RECT shown{};
            GetWindowRect(handle(), &shown);
            outer = {shown.right - shown.left, shown.bottom - shown.top};
        }
        moveTo(centredStart(0, GetSystemMetrics(SM_CXSCREEN), outer.cx),
               centredStart(0, GetSystemMetrics(SM_CYSCREEN), outer.cy));
    }
    void setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override {
        limits_ = {minWidth, minHeight, maxWidth, maxHeight};
        applyLimits();
    }
    void setFrame(bool dialogFrame, TitleBarBoxes boxes) override {
        dialog_ = dialogFrame;
        settings_.frame = dialogFrame ? win32::FormFrame::Dialog : win32::FormFrame::Sizeable;
        settings_.boxes = {boxes.close, boxes.minimize, boxes.maximize};
        if (made()) {
            win32::setAccessibleDialog(handle(), dialogFrame);
            window_.setFrame(settings_.frame, settings_.boxes);
        }
        applyLimits();
        if (made()) setClientSize(settings_.clientWidth, settings_.clientHeight);
    }
    void show() override {
        makeWindow();
        const bool opening = !IsWindowVisible(handle());
        // A dialog is owned by the window it is opened from: it stays above that window, goes
        // and comes back with it, and the window manager is told it belongs there. The owner
        // is set before the window is shown, when Wine reads it for the window manager.
        if (opening && dialog_) {
            HWND owner = originWindow(handle());
            if (owner != nullptr) owner = GetAncestor(owner, GA_ROOT);
            SetWindowLongPtrW(handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
        }
        window_.show(SW_SHOW);
        activate();
        if (opening && (dialog_ || isAlert())) win32::announceDialog(handle(), isAlert());
    }
    void activate() override {
        if (!made()) return;
        SetForegroundWindow(handle());
        SetActiveWindow(handle());
    }
    bool isActive() const override { return made() && GetActiveWindow() == handle(); }
    void setModal(bool modal) override {
        if (modal && disabled_.empty()) {
            EnumThreadWindows(GetCurrentThreadId(), collectEnabledWindow,
                              reinterpret_cast<LPARAM>(&disabled_));
            std::erase(disabled_, handle());
            for (HWND other : disabled_) EnableWindow(other, FALSE);
        } else if (!modal) {
            for (HWND other : disabled_)
                if (IsWindow(other)) EnableWindow(other, TRUE);
            disabled_.clear();
        }
    }
    void runModalLoop() override {
        bool done = false;
        loops_.push_back(&done);
        win32::runModalLoop(done, win32::filterKey);
        std::erase(loops_, &done);
    }
    void endModalLoop() override {
        if (loops_.empty()) return;
        *loops_.back() = true;
        PostMessageW(handle(), WM_NULL, 0, 0);  // wakes the loop that waits for a message
    }

  private:
    // The defaults stand for no limit at all; applyLimits turns them into 0.
    struct Limits {
        int minWidth = 0, minHeight = 0, maxWidth = INT_MAX, maxHeight = INT_MAX;
    };

    bool made() const { return handle() != nullptr; }
    bool isAlert() const { return role_ == AccessibleRole::Alert; }
    // The window's style, or the one it is to be made with (its sizing border still on).
    DWORD style() const {
        if (made()) return static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
        return win32::boxedStyle(settings_.frame, settings_.boxes);
    }
    DWORD exStyle() const {
        if (made()) return static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_EXSTYLE));
        return win32::frameExStyle(settings_.frame);
    }

    // The client limits as limits of the outer size, which the window system holds.
    void applyLimits() {
        const SIZE frame = win32::outerSizeForClient(0, 0, style(), exStyle());
        const auto outer = [](int client, int extra, bool isMax) {
            if (isMax && client >= INT_MAX - extra) return 0;
            return client <= 0 && !isMax ? 0 : client + extra;
        };
        settings_.constraints = {
            outer(limits_.minWidth, frame.cx, false), outer(limits_.minHeight, frame.cy, false),
            outer(limits_.maxWidth, frame.cx, true), outer(limits_.maxHeight, frame.cy, true)};
        if (made()) window_.setConstraints(settings_.constraints);
    }

    win32::FormWindow window_;
    win32::FormSettings settings_;
    Limits limits_;
    std::vector<HWND> disabled_;
    std::vector<bool*> loops_;
    bool dialog_ = false;
    AccessibleRole role_ = AccessibleRole::Default;
    std::string accessibleName_, accessibleDescription_;
};

}  // namespace

std::unique_ptr<FormPeer> createFormPeer(ControlEvents& events) {
    return std::make_unique<FormWindowPeer>(events);
}

}  // namespace tallymere
