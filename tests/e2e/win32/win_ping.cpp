// Measures how quickly a running program's window answers: finds the top-level window with the
// given title, then for SECONDS sends it WM_NULL every 10 ms and waits for the answer, which
// comes only when the program's thread handles its messages. Prints
//
//   answers=COUNT longest=MS median=MS
//
// where a message not answered within 5 s counts as 5000 ms. Exits 1 when no such window
// appears within 10 s, or when the window goes before SECONDS have passed.
//
//   win_ping.exe TITLE SECONDS
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: win_ping TITLE SECONDS\n");
        return 2;
    }
    HWND window = nullptr;
    for (int waited = 0; window == nullptr && waited < 10000; waited += 50) {
        window = FindWindowW(nullptr, argv[1]);
        if (window == nullptr) Sleep(50);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "win_ping: no window titled \"%ls\"\n", argv[1]);
        return 1;
    }
    LARGE_INTEGER frequency, start, sent, answered;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const double seconds = std::wcstod(argv[2], nullptr);
    const auto elapsedMs = [&](const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
        return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    };
    std::vector<double> times;
    for (;;) {
        QueryPerformanceCounter(&sent);
        if (elapsedMs(start, sent) >= seconds * 1000.0) break;
        DWORD_PTR result = 0;
        const bool ok = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        QueryPerformanceCounter(&answered);
        if (!ok && !IsWindow(window)) {
            std::fprintf(stderr, "win_ping: the window went\n");
            return 1;
        }
        times.push_back(ok ? elapsedMs(sent, answered) : 5000.0);
        Sleep(10);
    }
    if (times.empty()) return 1;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("answers=%zu longest=%.0f median=%.1f\n", times.size(), sorted.back(),
                sorted[sorted.size() / 2]);
    return 0;
}
