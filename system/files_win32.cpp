// The program's files on Windows, whose paths are UTF-16.
#include <io.h>
#include <windows.h>

#include <string>

#include "system/files.h"
#include "system/utf16_win32.h"

namespace tallymere {

// Converts between UTF-8 strings and the UTF-16 that Windows calls take, and answers questions
// about paths and open streams. runningProgramFolder() hands its result out through narrow(), and
// isRegularFile() takes its path in through widen(). Nothing is kept between calls, and failure
// comes back as an empty string or false.
std::string narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    // This call only measures. With an explicit length instead of -1 the count leaves out a
    // terminating null.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string runningProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path that does not fit returns the full buffer size: of 260 units, 259 is a whole
        // path, while 260 means cut off, so the buffer doubles to 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : narrow(path.substr(0, slash));
}

bool isRegularFile(const std::string& path) {
    const std::wstring wide = widen(path);
    // Catches a failed conversion as well as an empty path.
    if (wide.empty()) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool readsInPieces(std::FILE* file) {
    const int descriptor = _fileno(file);
    // A stream with no open file behind it has a negative descriptor, which must not reach
    // _get_osfhandle().
    if (descriptor < 0) return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    // Consoles count as FILE_TYPE_CHAR; disk files and unknown types give false.
    return type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

}  // namespace tallymere
