// Tells whether a running program's message dialog shows its text whole: finds the top-level
// window titled TITLE (waiting up to 10 seconds), its control numbered ID, and prints
//
//   needed=WIDTH,HEIGHT shown=WIDTH,HEIGHT
//
// where needed is what the control's text takes (DrawText with DT_CALCRECT) in the face the
// system gives for the layer's own font (MS Sans Serif, 11 pixels), and shown the control's
// client size. Exits 1 when there is no such window or control.
//
//   text_fit_probe.exe TITLE ID
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: text_fit_probe TITLE ID\n");
        return 2;
    }
    const ULONGLONG deadline = GetTickCount64() + 10000;
    HWND window = nullptr;
    while ((window = FindWindowW(nullptr, argv[1])) == nullptr && GetTickCount64() < deadline)
        Sleep(50);
    HWND control = window != nullptr ? GetDlgItem(window, _wtoi(argv[2])) : nullptr;
    if (control == nullptr) {
        std::fprintf(stderr, "text_fit_probe: no such window or control\n");
        return 1;
    }
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(static_cast<std::size_t>(copied));

    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT needed{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    RECT shown{};
    GetClientRect(control, &shown);
    std::printf("needed=%ld,%ld shown=%ld,%ld\n", needed.right, needed.bottom, shown.right,
                shown.bottom);
    return 0;
}
