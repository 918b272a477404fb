// The program's words to whoever started it, before it has a window: a Windows program
// built for the desktop has no console of its own.
#include <windows.h>

#include <string>

#include "system/console.h"

namespace tallymere::native {

namespace {

bool writeAll(HANDLE handle, const std::string& text) {
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

std::string withCarriageReturns(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

}  // namespace

bool tellStarter(const std::string& text, bool error) {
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
        FreeConsole();
        if (shown) return true;
    }
    // A box shows the text's last line break as an empty line.
    std::string shown = lines;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    return MessageBoxA(nullptr, shown.c_str(), "Tallymere",
                       MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION)) != 0;
}

}  // namespace tallymere::native
