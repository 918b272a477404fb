// Reads a running program's windows as a screen reader would: finds the top-level window with
// the given title (waiting for it up to SECONDS, default 10) and prints it and every window
// inside it, one line each, parents before their children:
//
//   window class=NAME text="TITLE" rect=LEFT,TOP,WIDTH,HEIGHT client=WIDTH,HEIGHT visible=1
//   enabled=1 focused=0 caret=0
//   child depth=1 class=Button id=13 text="&Close" rect=... client=... visible=1 enabled=1
//   focused=0 caret=0
//
// rect is the window's outer rectangle, for a child relative to its parent's client area;
// client is the size of its client area; focused says which window has the keyboard focus of
// the program's thread, caret which one holds its caret. Texts are UTF-8 with \ " CR LF and TAB
// escaped as \\ \" \r \n \t. Exits 1 when no such window appears.
//
//   win_probe.exe TITLE [SECONDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A control of another process gives its text only through WM_GETTEXT; a hung program does
// not stop the probe.
std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::string className(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return toUtf8(name);
}

struct Walk {
    HWND focus;
    HWND caret;
};

void describe(HWND window, int depth, const Walk& walk) {
    RECT outer{};
    GetWindowRect(window, &outer);
    HWND parent = depth > 0 ? GetParent(window) : nullptr;
    if (parent != nullptr) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&outer), 2);
    RECT client{};
    GetClientRect(window, &client);
    if (depth == 0)
        std::printf("window");
    else
        std::printf("child depth=%d", depth);
    std::printf(" class=%s", className(window).c_str());
    if (depth > 0) std::printf(" id=%d", GetDlgCtrlID(window));
    std::printf(
        " text=\"%s\" rect=%ld,%ld,%ld,%ld client=%ld,%ld visible=%d enabled=%d focused=%d "
        "caret=%d\n",
        escaped(toUtf8(windowText(window))).c_str(), outer.left, outer.top,
        outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom,
        IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0,
        window == walk.focus ? 1 : 0, window == walk.caret ? 1 : 0);
    // Direct children only, in their z-order; their own children follow each of them.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        describe(child, depth + 1, walk);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: win_probe TITLE [SECONDS]\n");
        return 2;
    }
    const int seconds = argc == 3 ? _wtoi(argv[2]) : 10;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    HWND window = nullptr;
    while ((window = FindWindowW(nullptr, argv[1])) == nullptr && GetTickCount64() < deadline)
        Sleep(50);
    if (window == nullptr) {
        std::fprintf(stderr, "win_probe: no window titled \"%s\"\n",
                     escaped(toUtf8(argv[1])).c_str());
        return 1;
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    describe(window, 0, {thread.hwndFocus, thread.hwndCaret});
    return 0;
}
