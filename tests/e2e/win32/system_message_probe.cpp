// Tells a running program that the session is ending (WM_QUERYENDSESSION, then WM_ENDSESSION),
// as the system does: to every top-level window of the process that owns the window with the
// given title, hidden ones too. Prints what its windows answered ("agreed" or "refused"); exits
// 1 when no such window appears within 10 s.
//
//   system_message_probe.exe TITLE
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

struct Search {
    DWORD process = 0;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process) search.windows.push_back(window);
    return TRUE;
}

// What the window answered; none when it did not answer (it went, or it hangs).
bool sendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result) == 0)
        return false;
    answer = static_cast<LRESULT>(result);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: system_message_probe TITLE\n");
        return 2;
    }
    HWND titled = nullptr;
    for (int waited = 0; titled == nullptr && waited < 10000; waited += 50) {
        titled = FindWindowW(nullptr, argv[1]);
        if (titled == nullptr) Sleep(50);
    }
    if (titled == nullptr) {
        std::fprintf(stderr, "system_message_probe: no window titled \"%ls\"\n", argv[1]);
        return 1;
    }
    Search search;
    GetWindowThreadProcessId(titled, &search.process);
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    // A window that went while it was asked (the program ending at the request) refuses nothing.
    bool agreed = true;
    for (HWND window : search.windows) {
        LRESULT answer = TRUE;
        if (sendTo(window, WM_QUERYENDSESSION, 0, 0, answer) && answer == FALSE) agreed = false;
    }
    LRESULT answer = 0;
    for (HWND window : search.windows)
        sendTo(window, WM_ENDSESSION, agreed ? TRUE : FALSE, 0, answer);
    std::printf("%s\n", agreed ? "agreed" : "refused");
    return 0;
}
