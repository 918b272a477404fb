/*
 * Reads a whole regular file into memory, up to a limit, and reports what else it meets as an
 * outcome. The Win32 and POSIX versions of readRegularFile take the same steps: open, check the
 * kind, compare the size with the limit, read to the end. Kind and size are asked of the opened
 * file rather than of its path, so they hold for the very file that is read even if the name is
 * given to another meanwhile.
 */
#include "system/file_reader.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace tallymere {

FileRead::Outcome fileKind(const std::filesystem::path& path) {
    std::error_code error;
    // Links are followed, so one whose target is gone counts as Missing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    switch (status.type()) {
        case std::filesystem::file_type::regular:
            return FileRead::Outcome::Read;
        case std::filesystem::file_type::directory:
            return FileRead::Outcome::Folder;
        case std::filesystem::file_type::not_found:
            return FileRead::Outcome::Missing;
        case std::filesystem::file_type::none:
            // It could not be looked at (a folder on the way that may not be searched): it is
            // tried all the same, so that the reason given is the system's own.
            return error ? FileRead::Outcome::Read : FileRead::Outcome::Missing;
        default:
            return FileRead::Outcome::NotRegular;
    }
}

namespace {

FileRead outcome(FileRead::Outcome what) {
    FileRead read;
    read.outcome = what;
    return read;
}

FileRead failed(std::string reason) {
    FileRead read = outcome(FileRead::Outcome::Failed);
    read.reason = std::move(reason);
    return read;
}

FileRead tooLarge(std::uintmax_t size) {
    FileRead read = outcome(FileRead::Outcome::TooLarge);
    read.size = size;
    return read;
}

}  // namespace

#ifdef _WIN32

namespace {

std::string systemReason(DWORD code) { return std::system_category().message(code); }

// Closes the file on every way out of the function. It must hold a handle that opened, and must
// not be copied, or the handle would be closed twice.
struct Handle {
    HANDLE handle;
    ~Handle() { CloseHandle(handle); }
};

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    const HANDLE opened =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        // Taken at once, since the calls fileKind makes may replace the thread's last error.
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return outcome(FileRead::Outcome::Missing);
        // CreateFileW opened this way refuses a folder with an error that does not tell it from a
        // file without permission, so the path is looked at again.
        if (fileKind(path) == FileRead::Outcome::Folder) return outcome(FileRead::Outcome::Folder);
        return failed(systemReason(code));
    }
    const Handle file{opened};
    // A device name (CON, NUL, COM1) opens a device, never a file on a disk.
    if (GetFileType(file.handle) != FILE_TYPE_DISK) return outcome(FileRead::Outcome::NotRegular);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.handle, &size)) return failed(systemReason(GetLastError()));
    if (static_cast<std::uintmax_t>(size.QuadPart) > limit)
        return tooLarge(static_cast<std::uintmax_t>(size.QuadPart));

    FileRead read = outcome(FileRead::Outcome::Read);
    // One byte over the limit, to tell a full file from one that has grown. With a limit of 100, a
    // file of 100 bytes leaves room for one more read, which returns 0 and ends the loop; a file
    // grown to 150 fills all 101 and is refused, with 101 as its size.
    read.bytes.resize(limit + 1);
    std::size_t got = 0;
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.handle, read.bytes.data() + got, static_cast<DWORD>(limit + 1 - got),
                      &count, nullptr))
            return failed(systemReason(GetLastError()));
        if (count == 0) break;
        got += count;
        if (got > limit) return tooLarge(got);
    }
    // Cuts off the part of the buffer that was not filled; a file that shrank after its size was
    // taken yields just the bytes read.
    read.bytes.resize(got);
    read.size = got;
    return read;
}

#else

namespace {

std::string systemReason(int code) { return std::strerror(code); }

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    // O_NOCTTY keeps a terminal opened by name from becoming the program's controlling terminal;
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) return outcome(FileRead::Outcome::Missing);
        return failed(systemReason(code));
    }
    const Descriptor file{fd};
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failed(systemReason(errno));
    // Unlike on Windows, a folder opens for reading here, so it is recognised after the open.
    if (S_ISDIR(info.st_mode)) return outcome(FileRead::Outcome::Folder);
    if (!S_ISREG(info.st_mode)) return outcome(FileRead::Outcome::NotRegular);
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return tooLarge(static_cast<std::uintmax_t>(info.st_size));

    FileRead read = outcome(FileRead::Outcome::Read);
    // Sized by the limit and not by st_size, which is 0 for many files under /proc that still have
    // content.
    read.bytes.resize(limit + 1);
    std::size_t got = 0;
    for (;;) {
        const ssize_t count = ::read(file.fd, read.bytes.data() + got, limit + 1 - got);
        // A signal came before any byte was read: the same read is tried again, with got
        // unchanged.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failed(systemReason(errno));
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
        if (got > limit) return tooLarge(got);
    }
    read.bytes.resize(got);
    read.size = got;
    return read;
}

#endif

}  // namespace tallymere
