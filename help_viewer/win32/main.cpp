// The help viewer on Windows: a separate program that the calculator starts on its first help
// request. It reads requests on its standard input and reports on its standard output (see
// help_protocol.h), shows the asked-for topic in its window, hides the window when the user
// closes it, and ends when it is told to quit or when its input ends (the calculator has gone).
// A thread reads the input and posts what it read to the window's thread.
#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "help_viewer/topic_loader.h"
#include "help_viewer/viewer_session.h"
#include "help_viewer/win32/viewer_window.h"
#include "system/language.h"

namespace {

constexpr UINT kInputBytes = WM_APP + 1;  // lParam: a std::string* of the bytes, taken over
constexpr UINT kInputEnded = WM_APP + 2;
constexpr UINT kShowPending = WM_APP + 3;

struct Input {
    HANDLE handle;
    DWORD threadId;
};

DWORD WINAPI readInput(void* parameter) {
    const Input input = *static_cast<Input*>(parameter);
    delete static_cast<Input*>(parameter);
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(input.handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
        PostThreadMessageW(input.threadId, kInputBytes, 0,
                           reinterpret_cast<LPARAM>(new std::string(buffer, got)));
    PostThreadMessageW(input.threadId, kInputEnded, 0, 0);
    return 0;
}

void report(std::string_view line) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    // A report written after the calculator has gone fails, and the viewer runs on.
    if (output != nullptr && output != INVALID_HANDLE_VALUE)
        WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::wstring programFolder() {
    wchar_t path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring folder(path, length);
    const std::size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : folder.substr(0, slash);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tallymere::useUserLanguage();
    // Help files are looked for beside the viewer, where the program starts it from.
    tallymere::TopicLoader loader({std::filesystem::path(programFolder())});
    tallymere::ViewerWindow window;

    const DWORD thread = GetCurrentThreadId();
    bool ended = false;
    tallymere::ViewerSession session(
        window, loader,
        {[](std::string_view line) { report(line); },
         [thread] { PostThreadMessageW(thread, kShowPending, 0, 0); }, [&ended] { ended = true; }});
    window.onClosed = [&session] { session.closedByUser(); };

    // The thread's message queue exists before the reader posts to it.
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    HANDLE reader = CreateThread(nullptr, 0, readInput,
                                 new Input{GetStdHandle(STD_INPUT_HANDLE), thread}, 0, nullptr);
    if (reader != nullptr) CloseHandle(reader);

    while (!ended && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr) {
            switch (message.message) {
                case kInputBytes: {
                    auto* bytes = reinterpret_cast<std::string*>(message.lParam);
                    session.receive(*bytes);
                    delete bytes;
                    continue;
                }
                case kInputEnded:
                    session.inputEnded();
                    continue;
                case kShowPending:
                    session.showPending();
                    continue;
                default:
                    break;
            }
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            window.closeByUser();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
