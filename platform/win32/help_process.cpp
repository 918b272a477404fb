// The help viewer's process on Windows: CreateProcessW with pipes for its standard input and
// output, its error output shared with the program's. The program is named by its full path,
// so that no search of the current folder or the PATH can start another one.
#include "platform/help_process.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace tallymere {

namespace {

// The viewer's reports are short lines; a longer run of bytes without a line feed is no report
// and is dropped rather than kept.
constexpr std::size_t kMaxLineLength = 4096;

class Handle {
  public:
    Handle() = default;
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    HANDLE* out() {
        reset();
        return &handle_;
    }
    void reset(HANDLE handle = nullptr) {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = handle;
    }

  private:
    HANDLE handle_ = nullptr;
};

class Win32HelpProcess final : public HelpProcess {
  public:
    ~Win32HelpProcess() override { finish(0); }

    bool start(const std::string& program) override {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        Handle childInput, childOutput;
        if (!CreatePipe(childInput.out(), input_.out(), &inherit, 0)) return false;
        if (!CreatePipe(output_.out(), childOutput.out(), &inherit, 0)) return false;
        // Only the child's ends are inherited.
        SetHandleInformation(input_.get(), HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_.get(), HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput.get();
        startup.hStdOutput = childOutput.get();
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        const std::wstring path = win32::toWide(program);
        // The command line is the quoted path alone; the viewer takes no arguments.
        std::wstring commandLine = L"\"" + path + L"\"";
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                            CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
            input_.reset();
            output_.reset();
            return false;
        }
        CloseHandle(info.hThread);
        process_.reset(info.hProcess);
        return true;
    }

    void write(std::string_view line) override {
        if (input_.get() == nullptr) return;
        DWORD written = 0;
        while (!line.empty() &&
               WriteFile(input_.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                         nullptr) &&
               written > 0)
            line.remove_prefix(written);
    }

    std::vector<std::string> readLines() override {
        // Takes what is waiting in the pipe without waiting for more.
        DWORD waiting = 0;
        while (output_.get() != nullptr &&
               PeekNamedPipe(output_.get(), nullptr, 0, nullptr, &waiting, nullptr) &&
               waiting > 0) {
            char buffer[1024];
            DWORD got = 0;
            const DWORD ask = std::min<DWORD>(waiting, sizeof buffer);
            if (!ReadFile(output_.get(), buffer, ask, &got, nullptr) || got == 0) break;
            pending_.append(buffer, got);
        }
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::string line = pending_.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() <= kMaxLineLength) lines.push_back(std::move(line));
        }
        pending_.erase(0, start);
        if (pending_.size() > kMaxLineLength) pending_.clear();
        return lines;
    }

    bool running() override {
        return process_.get() != nullptr && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
    }

    void finish(int waitMs) override {
        input_.reset();  // the viewer reads the end of its input and ends
        if (process_.get() != nullptr &&
            WaitForSingleObject(process_.get(), static_cast<DWORD>(std::max(0, waitMs))) !=
                WAIT_OBJECT_0) {
            TerminateProcess(process_.get(), 1);
            WaitForSingleObject(process_.get(), static_cast<DWORD>(std::max(0, waitMs)));
        }
        process_.reset();
        output_.reset();
        pending_.clear();
    }

  private:
    Handle process_;
    Handle input_;   // the program's end of the viewer's standard input
    Handle output_;  // the program's end of the viewer's standard output
    std::string pending_;
};

}  // namespace

std::unique_ptr<HelpProcess> makeHelpProcess() { return std::make_unique<Win32HelpProcess>(); }

std::string runningProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : win32::toUtf8(path.substr(0, slash));
}

}  // namespace tallymere
