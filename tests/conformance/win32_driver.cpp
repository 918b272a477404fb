// The cases on the Win32 backend (under Wine in the tests): keys, characters and clicks are
// posted to the window that has the focus as the system queues them, with the modifiers held in
// the thread's keyboard state, and the steps run from a timer of the thread, whose messages come
// only once every message posted before them has been handled.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/contract/virtual_keys.h"
#include "platform/model/component.h"
#include "platform/model/form.h"
#include "platform/win32/blocks/message_loop.h"
#include "platform/win32/peers/native_peer.h"
#include "tests/conformance/driver.h"

namespace tallymere::conformance {
namespace {

// Holds the modifiers (and the mouse's first button) down in the thread's keyboard state,
// which GetKeyState reads, until the next call.
void hold(int shift, bool button = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const auto set = [&keys](int key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, (shift & scShift) != 0);
    set(VK_CONTROL, (shift & scCtrl) != 0);
    set(VK_MENU, (shift & scAlt) != 0);
    set(VK_LBUTTON, button);
    SetKeyboardState(keys);
}

HWND keyTarget() {
    HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
}

void postKey(HWND target, UINT virtualKey, bool alt) {
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM context = alt ? (LPARAM{1} << 29) : 0;
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, scan | context | 1);
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
                 scan | context | (LPARAM{3} << 30) | 1);
}

BOOL CALLBACK countShown(HWND window, LPARAM count) {
    if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// The window of `control`: the one at its middle, found from the active window down.
HWND windowOf(const TControl& control) {
    POINT at{control.Width() / 2, control.Height() / 2};
    for (const TControl* c = &control; c->Parent() != nullptr; c = c->Parent()) {
        at.x += c->Left();
        at.y += c->Top();
    }
    HWND window = GetActiveWindow();
    for (;;) {
        HWND child = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == window) return window;
        MapWindowPoints(window, child, &at, 1);
        window = child;
    }
}

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

class Win32Driver final : public Driver {
  public:
    void setUp() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        // A fresh log for the viewer of each case.
        std::ofstream(log_, std::ios::trunc).flush();
        SetEnvironmentVariableW(L"TALLYMERE_LOGGING_VIEWER_LOG", widen(log_).c_str());
    }
    std::string helpViewer() override { return TALLYMERE_LOGGING_VIEWER; }

    void run(const std::function<bool()>& step) override {
        step_ = &step;
        more_ = true;
        done_ = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 5, &Win32Driver::tick);
        win32::runModalLoop(done_, win32::filterKey);
        KillTimer(nullptr, timer);
        hold(0);
        step_ = nullptr;
    }

    // Input goes once the active window is enabled (a window a modal one has disabled is
    // waiting for it to become active) and the focus is in it; with no window shown, nothing
    // more comes.
    bool settled() override {
        int shown = 0;
        EnumThreadWindows(GetCurrentThreadId(), &countShown, reinterpret_cast<LPARAM>(&shown));
        if (shown == 0) return true;
        HWND active = GetActiveWindow();
        if (active == nullptr || !IsWindowEnabled(active)) return false;
        HWND focus = GetFocus();
        return focus == nullptr || focus == active || IsChild(active, focus);
    }

    void pressKey(int virtualKey, int shift) override {
        hold(shift);
        postKey(keyTarget(), static_cast<UINT>(virtualKey), (shift & scAlt) != 0);
    }
    void type(std::string_view text) override {
        hold(0);
        for (char c : text) {
            const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
            postKey(keyTarget(), static_cast<UINT>(key & 0xFF), false);
        }
    }
    void click(TControl& control) override {
        HWND window = windowOf(control);
        RECT client;
        GetClientRect(window, &client);
        const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
        hold(0, true);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(window, WM_LBUTTONUP, 0, at);
    }
    void closeByTitleBar(TForm&) override { PostMessageW(GetActiveWindow(), WM_CLOSE, 0, 0); }

    std::string clipboard() override {
        std::string text;
        if (!OpenClipboard(nullptr)) return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = utf8(wide);
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }
    std::vector<std::string> helpRequests() override {
        std::vector<std::string> requests;
        std::ifstream log(log_);
        for (std::string line; std::getline(log, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) requests.push_back(line);
        }
        return requests;
    }

  private:
    static std::wstring widen(const std::string& text) { return {text.begin(), text.end()}; }

    // Each step runs once the messages posted before it are handled; the mouse's button and
    // the modifiers an earlier step held are let go first.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        Win32Driver& self = static_cast<Win32Driver&>(driver());
        if (self.step_ == nullptr || !self.more_) return;
        hold(0);
        self.more_ = (*self.step_)();
        if (!self.more_) self.done_ = true;
    }

    const std::function<bool()>* step_ = nullptr;
    bool more_ = false;
    bool done_ = false;
    std::string log_ = std::string(TALLYMERE_LOGGING_VIEWER) + ".log";
};

}  // namespace

Driver& driver() {
    static Win32Driver win32Driver;
    return win32Driver;
}

}  // namespace tallymere::conformance
