// The program's connection to Windows: what the system tells every program reaches the model
// through a hidden window that the application makes as its message loop starts.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/contract/backend.h"

namespace tallymere {
namespace {

BOOL CALLBACK collectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> threadWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Counts what the application reports; an end request ends the loop, as the model's does.
struct Events : ApplicationEvents {
    void settingsChanged() override { ++settingsChanges; }
    void screenChanged() override {}
    void endRequested() override {
        ++endRequests;
        peer->quit();
    }
    ApplicationPeer* peer = nullptr;
    int settingsChanges = 0;
    int endRequests = 0;
};

// What the test sends once the loop runs: as the system sends it, to every top-level window.
struct Sent {
    std::vector<HWND> windows;
    std::vector<LRESULT> endSessionAnswers;
} sent;

void CALLBACK tellEveryWindow(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    sent.windows = threadWindows();
    static const wchar_t regional[] = L"intl";
    static const wchar_t other[] = L"Policy";
    for (HWND window : sent.windows) {
        SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(regional));
        SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(other));
        SendMessageW(window, WM_SETTINGCHANGE, 0, 0);
    }
    for (HWND window : sent.windows)
        sent.endSessionAnswers.push_back(SendMessageW(window, WM_QUERYENDSESSION, 0, 0));
}

TEST(ApplicationPeerTest, HearsSettingsAndTheSessionEndingOnceItsLoopRuns) {
    Events events;
    int argc = 0;
    std::unique_ptr<ApplicationPeer> peer = createApplicationPeer(argc, nullptr, events);
    events.peer = peer.get();
    // Nothing of it is on the X server while the program starts.
    EXPECT_TRUE(threadWindows().empty());

    SetTimer(nullptr, 0, 0, tellEveryWindow);
    peer->run();
    // The system may give the thread windows of its own (an input method's).
    ASSERT_FALSE(sent.windows.empty());
    EXPECT_EQ(1, events.settingsChanges);  // the regional settings' change only
    EXPECT_EQ(1, events.endRequests);
    for (LRESULT answer : sent.endSessionAnswers) EXPECT_EQ(TRUE, answer);
}

}  // namespace
}  // namespace tallymere
