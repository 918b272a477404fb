// The yardsticks for the Windows start-up benchmark. Built as it stands, the least a Win32
// program does to show a window: one empty fixed-size window with a client area the size of the
// calculator's. It has no sizing border, so window managers under Wine hold its size too. Built
// with TALLYMERE_WITH_LABEL, the same window with one static text label in the calculator's face
// (bold "MS Sans Serif" of 13 pixels), so that it pays what showing any text costs under Wine:
// creating the font makes the system enumerate and load its faces before the window is mapped.
// The label takes the size of its text, measured before the window is shown. Either ends with
// exit code 0 when its window is closed.
#include <windows.h>

namespace {

constexpr int kClientWidth = 570;
constexpr int kClientHeight = 441;
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME;
#ifdef TALLYMERE_WITH_LABEL
constexpr wchar_t kClass[] = L"LabelWindow";
constexpr wchar_t kTitle[] = L"Label Window";
constexpr wchar_t kText[] = L"PLAYERS";
#else
constexpr wchar_t kClass[] = L"BareWindow";
constexpr wchar_t kTitle[] = L"Bare Window";
#endif
SIZE outerSize;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = info->ptMaxTrackSize = {outerSize.cx, outerSize.cy};
            info->ptMaxSize = {outerSize.cx, outerSize.cy};
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);

    RECT rect{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
    outerSize = {rect.right - rect.left, rect.bottom - rect.top};
    HWND window = CreateWindowExW(0, kClass, kTitle, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outerSize.cx, outerSize.cy, nullptr, nullptr, instance, nullptr);
#ifdef TALLYMERE_WITH_LABEL
    LOGFONTW face{};
    face.lfHeight = -13;
    face.lfWeight = FW_BOLD;
    face.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(face.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&face);
    SIZE extent{};
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, kText, lstrlenW(kText), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    HWND label = CreateWindowExW(0, L"STATIC", kText, WS_CHILD | WS_VISIBLE | SS_LEFT, 12, 8,
                                 extent.cx, extent.cy, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
#endif

    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
#ifdef TALLYMERE_WITH_LABEL
    DeleteObject(font);
#endif
    return static_cast<int>(message.wParam);
}
