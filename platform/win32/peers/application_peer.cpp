// The program's connection to Windows: the message loop with the model's key filter, and a
// hidden top-level window that hears what the system tells every program (changed regional
// settings, the session ending) and the console's requests to end the program. The window is
// made as the message loop starts, once the main window is on the screen: nothing reaches a
// window before its thread takes messages, and a request from the console that comes earlier
// is kept for it.
#include <atomic>

#include "platform/contract/backend.h"
#include "platform/win32/blocks/message_loop.h"
#include "platform/win32/blocks/system_settings.h"
#include "platform/win32/blocks/window_class.h"
#include "platform/win32/peers/native_peer.h"

namespace tallymere {

namespace {

constexpr wchar_t kApplicationClass[] = L"TallymereApplication";
// Posted to the hidden window by the console's handler, which runs on a thread of its own.
constexpr UINT kEndRequest = WM_APP + 1;

std::atomic<HWND> endRequestWindow{nullptr};
std::atomic<bool> listening{false};       // the handler is the program's
std::atomic<bool> endRequestKept{false};  // one came before the window

BOOL WINAPI consoleControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            if (!listening.load()) return FALSE;
            if (HWND window = endRequestWindow.load()) {
                PostMessageW(window, kEndRequest, 0, 0);
                return TRUE;
            }
            // Kept for the window; if it was made meanwhile, whichever side takes the request
            // back posts it.
            endRequestKept = true;
            if (HWND window = endRequestWindow.load();
                window != nullptr && endRequestKept.exchange(false))
                PostMessageW(window, kEndRequest, 0, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

class Win32Application final : public ApplicationPeer, private win32::MessageHandler {
  public:
    explicit Win32Application(ApplicationEvents& events) : events_(events) {
        listening = true;
        SetConsoleCtrlHandler(consoleControl, TRUE);
    }
    ~Win32Application() override {
        SetConsoleCtrlHandler(consoleControl, FALSE);
        listening = false;
        endRequestWindow = nullptr;
        endRequestKept = false;
        if (window_ != nullptr) DestroyWindow(window_);
    }

    // The program's icon is its MAINICON resource, which every form's window shows.
    void setIcon(const Image&) override {}
    void run() override {
        if (quitting_) return;
        makeWindow();
        win32::runMessageLoop(win32::filterKey);
        quitting_ = true;
    }
    void quit() override {
        quitting_ = true;
        PostQuitMessage(0);
    }

  private:
    void makeWindow() {
        if (window_ != nullptr) return;
        win32::registerHandledClass({kApplicationClass, 0, nullptr, nullptr});
        win32::WindowPlacement placement;
        placement.style = WS_POPUP;
        placement.left = placement.top = 0;
        placement.width = placement.height = 0;
        window_ = win32::createHandledWindow(*this, kApplicationClass, L"", placement);
        endRequestWindow = window_;
        if (endRequestKept.exchange(false)) PostMessageW(window_, kEndRequest, 0, 0);
    }

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SETTINGCHANGE:
                if (win32::isRegionalSettingsChange(message, lParam)) events_.settingsChanged();
                return 0;
            case WM_QUERYENDSESSION:
                events_.endRequested();
                return TRUE;
            case kEndRequest:
                events_.endRequested();
                return 0;
            default:
                return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    ApplicationEvents& events_;
    HWND window_ = nullptr;
    bool quitting_ = false;
};

}  // namespace

std::unique_ptr<ApplicationPeer> createApplicationPeer(int&, char**, ApplicationEvents& events) {
    return std::make_unique<Win32Application>(events);
}

}  // namespace tallymere
