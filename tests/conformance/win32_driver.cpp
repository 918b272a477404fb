// The cases on the Win32 backend (under Wine in the tests): keys and characters are queued as
// the keyboard queues them and each goes, once the thread takes it, to the window that has the
// focus then, with its modifiers held in the thread's keyboard state; clicks are posted to the
// control's window. The steps run from a timer of the thread, whose messages come only once
// every message posted before them has been handled.
#include <windows.h>

#include <cstdlib>
#include <deque>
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

// One key message waiting in the keyboard's queue, with the modifiers held while it goes.
struct KeyInput {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int shift;
};

void queueKey(std::deque<KeyInput>& queue, UINT virtualKey, int shift) {
    const bool alt = (shift & scAlt) != 0;
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM context = alt ? (LPARAM{1} << 29) : 0;
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    queue.push_back({down, virtualKey, scan | context | 1, shift});
    queue.push_back({up, virtualKey, scan | context | (LPARAM{3} << 30) | 1, shift});
}

// A message-only window whose posted message hands the next queued key to the focus.
constexpr UINT kDeliverKey = WM_APP + 1;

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
        if (relay_ == nullptr) makeRelay();
        step_ = &step;
        more_ = true;
        done_ = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 5, &Win32Driver::tick);
        win32::runModalLoop(done_, win32::filterKey);
        KillTimer(nullptr, timer);
        keys_.clear();  // keys a case left when its program ended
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
        queueKey(keys_, static_cast<UINT>(virtualKey), shift);
        PostMessageW(relay_, kDeliverKey, 0, 0);
    }
    void type(std::string_view text) override {
        for (char c : text) {
            const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
            queueKey(keys_, static_cast<UINT>(key & 0xFF), 0);
        }
        PostMessageW(relay_, kDeliverKey, 0, 0);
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

    void makeRelay() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Win32Driver::relayProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TallymereConformanceKeys";
        RegisterClassExW(&windowClass);
        relay_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, windowClass.hInstance, nullptr);
    }

    // Hands the next queued key to the window that has the focus now, as the thread's loop
    // would a key from the keyboard, and asks for the one after it behind whatever that key
    // posted (its character, say). A key waits while the window system still moves the
    // activation or the focus: it goes once the queue is empty and things have settled.
    static LRESULT CALLBACK relayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != kDeliverKey) return DefWindowProcW(window, message, wParam, lParam);
        Win32Driver& self = static_cast<Win32Driver&>(driver());
        if (self.keys_.empty() || !self.settled()) return 0;
        const KeyInput input = self.keys_.front();
        self.keys_.pop_front();
        if (!self.keys_.empty()) PostMessageW(window, kDeliverKey, 0, 0);
        hold(input.shift);
        MSG key{keyTarget(), input.message, input.wParam, input.lParam,
                static_cast<DWORD>(GetMessageTime()), {}};
        GetCursorPos(&key.pt);
        // What the loops of the program do with every message they take (message_loop.cpp).
        if (win32::filterKey(key)) return 0;
        TranslateMessage(&key);
        DispatchMessageW(&key);
        return 0;
    }

    // Each step runs once the messages posted before it are handled and every key it queued
    // has gone; the mouse's button and the modifiers an earlier step held are let go first.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        Win32Driver& self = static_cast<Win32Driver&>(driver());
        if (self.step_ == nullptr || !self.more_) return;
        if (!self.keys_.empty()) {
            // Keys held back until the window system had settled go on now.
            if (self.settled()) PostMessageW(self.relay_, kDeliverKey, 0, 0);
            return;
        }
        hold(0);
        self.more_ = (*self.step_)();
        if (!self.more_) self.done_ = true;
    }

    const std::function<bool()>* step_ = nullptr;
    std::deque<KeyInput> keys_;
    HWND relay_ = nullptr;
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
