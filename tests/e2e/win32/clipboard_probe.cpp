// Prints the text on the Windows clipboard, as a program pasting it would take it: the
// CF_UNICODETEXT data, as UTF-8, without a line ending. Exits 1 when the clipboard holds no
// text or cannot be opened.
//
//   clipboard_probe.exe
#include <windows.h>

#include <cstdio>
#include <string>

int wmain() {
    if (!OpenClipboard(nullptr)) {
        std::fprintf(stderr, "clipboard_probe: the clipboard cannot be opened\n");
        return 1;
    }
    std::wstring text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!found) {
        std::fprintf(stderr, "clipboard_probe: no text on the clipboard\n");
        return 1;
    }
    std::string utf8;
    if (!text.empty()) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                               nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(length));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            length, nullptr, nullptr);
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}
