// The second yardstick for the Windows start-up benchmark: the bare Win32 window with one static
// text label in the calculator's face (bold "MS Sans Serif" of 13 pixels), so that it pays what
// showing any text costs under Wine: creating the font makes the system enumerate and load its
// faces before the window is mapped. The label takes the size of its text, measured before the
// window is shown. It ends with exit code 0 when its window is closed.
#include <windows.h>

namespace {

constexpr int kClientWidth = 570;
constexpr int kClientHeight = 441;
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME;
constexpr wchar_t kText[] = L"PLAYERS";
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
    windowClass.lpszClassName = L"LabelWindow";
    RegisterClassW(&windowClass);

    RECT rect{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
    outerSize = {rect.right - rect.left, rect.bottom - rect.top};
    HWND window =
        CreateWindowExW(0, L"LabelWindow", L"Label Window", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        outerSize.cx, outerSize.cy, nullptr, nullptr, instance, nullptr);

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

    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
