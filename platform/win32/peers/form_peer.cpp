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
        win32::FormSettings settings;
        settings.icon = LoadIconW(win32::moduleInstance(), L"MAINICON");
        window_.create(settings);
        attach(window_.handle(), false);  // the FormWindow destroys it
    }
    ~FormWindowPeer() override {
        for (bool* done : loops_) *done = true;
        setModal(false);
        detach();
    }

    void setVisible(bool visible) override {
        // A modal window going away gives the others their input back first, so that the one
        // below it becomes the active window, with the focus where it was.
        if (!visible) setModal(false);
        ShowWindow(handle(), visible ? SW_SHOW : SW_HIDE);
    }
    void setAccessibleRole(AccessibleRole role) override {
        alert_ = role == AccessibleRole::Alert;
        win32::setAccessibleRole(handle(), role);
    }
    void setColor(TColor color) override { window_.setBackground(win32::colorRef(color)); }
    void rememberFocus(HWND control) override { window_.setInitialFocus(control); }

    void setCaption(std::string_view caption) override { window_.setCaption(std::string(caption)); }
    void setClientSize(int width, int height) override {
        clientWidth_ = width;
        clientHeight_ = height;
        const SIZE outer = win32::outerSizeForClient(width, height, style(), exStyle());
        SetWindowPos(handle(), nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void moveTo(int left, int top) override { window_.moveTo({left, top}); }
    // Centred by the size the frame really has, which the model only estimates.
    void moveToScreenCentre(int, int) override {
        RECT outer{};
        GetWindowRect(handle(), &outer);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        window_.moveTo({centredStart(0, GetSystemMetrics(SM_CXSCREEN), width),
                        centredStart(0, GetSystemMetrics(SM_CYSCREEN), height)});
    }
    void setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override {
        limits_ = {minWidth, minHeight, maxWidth, maxHeight};
        applyLimits();
    }
    void setFrame(bool dialogFrame, TitleBarBoxes boxes) override {
        dialog_ = dialogFrame;
        win32::setAccessibleDialog(handle(), dialogFrame);
        window_.setFrame(dialogFrame ? win32::FormFrame::Dialog : win32::FormFrame::Sizeable,
                         {boxes.close, boxes.minimize, boxes.maximize});
        applyLimits();
        setClientSize(clientWidth_, clientHeight_);
    }
    void show() override {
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
        if (opening && (dialog_ || alert_)) win32::announceDialog(handle(), alert_);
    }
    void activate() override {
        SetForegroundWindow(handle());
        SetActiveWindow(handle());
    }
    bool isActive() const override { return GetActiveWindow() == handle(); }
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
    struct Limits {
        int minWidth = 0, minHeight = 0, maxWidth = INT_MAX, maxHeight = INT_MAX;
    };

    DWORD style() const { return static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE)); }
    DWORD exStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_EXSTYLE)); }

    // The client limits as limits of the outer size, which the window system holds.
    void applyLimits() {
        const SIZE frame = win32::outerSizeForClient(0, 0, style(), exStyle());
        const auto outer = [](int client, int extra, bool isMax) {
            if (isMax && client >= INT_MAX - extra) return 0;
            return client <= 0 && !isMax ? 0 : client + extra;
        };
        window_.setConstraints(
            {outer(limits_.minWidth, frame.cx, false), outer(limits_.minHeight, frame.cy, false),
             outer(limits_.maxWidth, frame.cx, true), outer(limits_.maxHeight, frame.cy, true)});
    }

    win32::FormWindow window_;
    Limits limits_;
    int clientWidth_ = 0, clientHeight_ = 0;
    std::vector<HWND> disabled_;
    std::vector<bool*> loops_;
    bool dialog_ = false;
    bool alert_ = false;
};

}  // namespace

std::unique_ptr<FormPeer> createFormPeer(ControlEvents& events) {
    return std::make_unique<FormWindowPeer>(events);
}

}  // namespace tallymere
