/*
 * Delivers a text by the first route that works. On Windows tellUser tries the inherited handle,
 * then the parent's console, then a message box; elsewhere it writes to a C stream and flushes it.
 */
#include "app/console.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#endif

namespace tallymere {

#ifdef _WIN32
namespace {

// A partial write counts as failure, which sends tellUser on to its next route.
bool writeAll(HANDLE handle, const std::string& text) {
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

// WriteFile translates no line breaks, so "a\nb" has to become "a\r\nb" here.
std::string withCarriageReturns(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

}  // namespace

bool tellUser(const std::string& text, bool error) {
    const std::string lines = withCarriageReturns(text);
    // Output that the starter redirected (to a file or a pipe) is inherited even by a program
    // without a console.
    HANDLE handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && writeAll(handle, lines)) return true;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        const bool shown = console != INVALID_HANDLE_VALUE && writeAll(console, lines);
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        // Detaches whether or not the write worked, once the console's handle is closed.
        FreeConsole();
        if (shown) return true;
    }
    // A box shows the text's last line break as an empty line.
    std::string shown = lines;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    return MessageBoxA(nullptr, shown.c_str(), "Tallymere",
                       MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION)) != 0;
}
#else
bool tellUser(const std::string& text, bool error) {
    std::FILE* stream = error ? stderr : stdout;
    std::fputs(text.c_str(), stream);
    // fputs may only fill the buffer, so the flush brings out late errors such as a full disk;
    // ferror catches those from fputs itself.
    return std::fflush(stream) == 0 && !std::ferror(stream);
}
#endif

}  // namespace tallymere
