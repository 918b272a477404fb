// The yardstick for the Windows start-up benchmark: the least a Win32 program does to show a
// window, one empty fixed-size window with a client area the size of the calculator's. It has
// no sizing border, so window managers under Wine hold its size too. It ends with exit code 0
// when its window is closed.
#include <windows.h>

namespace {

constexpr int kClientWidth = 570;
constexpr int kClientHeight = 441;
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME;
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
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    RECT rect{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
    outerSize = {rect.right - rect.left, rect.bottom - rect.top};
    HWND window =
        CreateWindowExW(0, L"BareWindow", L"Bare Window", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        outerSize.cx, outerSize.cy, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
