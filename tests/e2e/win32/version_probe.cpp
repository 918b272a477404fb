// Reads a program's version resource as Explorer's Details tab reads it, through the version
// API: prints the fixed file and product versions and the strings of the resource's first
// language, one line each:
//
//   FileVersion(fixed)=1.1.0.0
//   ProductVersion(fixed)=1.1.0.0
//   CompanyName=...
//
// Exits 1 when the file holds no version resource.
//
//   version_probe.exe FILE
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string toUtf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length - 1));
    return utf8;
}

void printFixed(const char* name, DWORD high, DWORD low) {
    std::printf("%s(fixed)=%lu.%lu.%lu.%lu\n", name, static_cast<unsigned long>(HIWORD(high)),
                static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                static_cast<unsigned long>(LOWORD(low)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: version_probe.exe FILE\n");
        return 2;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
    if (size == 0) {
        std::fprintf(stderr, "no version resource\n");
        return 1;
    }
    std::vector<unsigned char> data(size);
    if (!GetFileVersionInfoW(argv[1], 0, size, data.data())) {
        std::fprintf(stderr, "the version resource cannot be read\n");
        return 1;
    }
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        printFixed("FileVersion", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        printFixed("ProductVersion", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    struct Translation {
        WORD language;
        WORD codePage;
    };
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(Translation)) {
        std::fprintf(stderr, "no translation in the version resource\n");
        return 1;
    }
    const auto* translation = static_cast<const Translation*>(value);
    const wchar_t* const names[] = {L"CompanyName",  L"FileDescription", L"FileVersion",
                                    L"LegalCopyright", L"ProductName",   L"ProductVersion"};
    for (const wchar_t* name : names) {
        wchar_t path[96];
        swprintf(path, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        if (VerQueryValueW(data.data(), path, &value, &length) && length > 0)
            std::printf("%s=%s\n", toUtf8(name).c_str(),
                        toUtf8(static_cast<const wchar_t*>(value)).c_str());
    }
    return 0;
}
