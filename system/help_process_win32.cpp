// The help viewer as a child process on Windows: CreateProcessW with pipes for its standard input,
// output and error output. The program is named by its full path,
// so that no search of the current folder or the PATH can start another one. The program's ends
// of the pipes are in the pipes' nonblocking mode (PIPE_NOWAIT), so that neither a viewer that
// never reads nor one that never stops writing can hold the program up; the viewer's ends block
// as usual.
#include <windows.h>

#include <algorithm>
#include <string>

#include "system/help_input_queue.h"
#include "system/help_process.h"
#include "system/utf16_win32.h"

namespace tallymere {

namespace {

namespace limits = help_process_limits;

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

bool setNoWait(HANDLE pipe) {
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    return SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr) != 0;
}

class ChildHelpProcess final : public HelpProcess {
  public:
    explicit ChildHelpProcess(HelpProcessEvents& events) : events_(events) {}
    ~ChildHelpProcess() override { finish(0); }

    bool start(const std::string& program) override {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        Handle childInput, childOutput, childErrors;
        if (!CreatePipe(childInput.out(), input_.out(), &inherit, 0)) return false;
        if (!CreatePipe(output_.out(), childOutput.out(), &inherit, 0)) return false;
        if (!CreatePipe(errors_.out(), childErrors.out(), &inherit, 0)) return false;
        // Only the child's ends are inherited, and only the program's ends wait for nothing.
        SetHandleInformation(input_.get(), HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_.get(), HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(errors_.get(), HANDLE_FLAG_INHERIT, 0);
        if (!setNoWait(input_.get()) || !setNoWait(output_.get()) || !setNoWait(errors_.get())) {
            input_.reset();
            output_.reset();
            errors_.reset();
            return false;
        }

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput.get();
        startup.hStdOutput = childOutput.get();
        startup.hStdError = childErrors.get();
        const std::wstring path = widen(program);
        // The command line is the quoted path alone; the viewer takes no arguments.
        std::wstring commandLine = L"\"" + path + L"\"";
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                            CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
            input_.reset();
            output_.reset();
            errors_.reset();
            return false;
        }
        stopped_ = false;
        CloseHandle(info.hThread);
        process_.reset(info.hProcess);
        startTick_ = GetTickCount64();
        lifetimeMs_ = -1;
        queue_.open();
        return true;
    }

    bool write(std::string_view bytes) override {
        if (input_.get() == nullptr) return false;
        const bool listening = queue_.write(bytes);
        if (queue_.closed()) input_.reset();
        return listening;
    }

    void poll() override {
        if (!queue_.flush()) input_.reset();
        // A nonblocking read returns what the pipe holds, or fails at once when it is empty
        // (ERROR_NO_DATA) or the viewer has closed its end.
        char buffer[4096];
        for (Handle* pipe : {&output_, &errors_}) {
            std::size_t total = 0;
            while (!stopped_ && pipe->get() != nullptr && total < limits::kOutputPerRead) {
                DWORD got = 0;
                if (!ReadFile(pipe->get(), buffer, sizeof buffer, &got, nullptr) || got == 0) break;
                const std::string_view bytes(buffer, got);
                if (pipe == &output_)
                    events_.output(bytes);
                else
                    events_.errorOutput(bytes);
                total += got;
            }
        }
    }

    void stop() override {
        stopped_ = true;
        if (process_.get() != nullptr && running()) TerminateProcess(process_.get(), 1);
    }

    bool running() override {
        return process_.get() != nullptr && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
    }

    int lifetimeMs() override {
        if (process_.get() == nullptr || running()) return lifetimeMs_;
        noteLifetime();
        return lifetimeMs_;
    }

    void finish(int waitMs) override {
        queue_.close();
        input_.reset();  // the viewer reads the end of its input and ends
        if (process_.get() == nullptr) return;
        const DWORD wait = static_cast<DWORD>(std::max(0, waitMs));
        if (WaitForSingleObject(process_.get(), wait) != WAIT_OBJECT_0) {
            TerminateProcess(process_.get(), 1);
            // The system ends a stopped process on its own; it is waited for no longer than
            // the caller would wait for its end, so that letting go of a viewer that is not
            // listening costs the program nothing.
            WaitForSingleObject(process_.get(), wait);
        }
        noteLifetime();
        process_.reset();
        output_.reset();
        errors_.reset();
    }

  private:
    // A write to the viewer's input that waits for nothing: what the pipe took, 0 when it is
    // full, -1 when the viewer has closed its input.
    long writeSome(const char* data, std::size_t size) {
        DWORD written = 0;
        if (!WriteFile(input_.get(), data, static_cast<DWORD>(size), &written, nullptr)) return -1;
        return static_cast<long>(written);
    }

    // The time from the start to the end, from the system's record of the process, or as the
    // program saw it where the system keeps none.
    void noteLifetime() {
        if (lifetimeMs_ >= 0 || process_.get() == nullptr) return;
        FILETIME created{}, ended{}, kernel{}, user{};
        const auto ticks = [](const FILETIME& time) {
            return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        if (GetProcessTimes(process_.get(), &created, &ended, &kernel, &user) &&
            ticks(ended) >= ticks(created) && ticks(ended) != 0)
            lifetimeMs_ = static_cast<int>((ticks(ended) - ticks(created)) / 10000);
        else
            lifetimeMs_ = static_cast<int>(GetTickCount64() - startTick_);
    }

    HelpProcessEvents& events_;
    Handle process_;
    Handle input_;   // the program's end of the viewer's standard input
    Handle output_;  // the program's end of the viewer's standard output
    Handle errors_;  // the program's end of the viewer's error output
    bool stopped_ = false;
    // Input the pipe has not taken yet.
    HelpInputQueue queue_{
        [this](const char* data, std::size_t size) { return writeSome(data, size); }};
    ULONGLONG startTick_ = 0;
    int lifetimeMs_ = -1;
};

}  // namespace

// The event loop reads no pipes here: poll() reads what the viewer wrote.
std::unique_ptr<HelpProcess> createChildHelpProcess(HelpProcessEvents& events, DescriptorWatcher*) {
    return std::make_unique<ChildHelpProcess>(events);
}

}  // namespace tallymere
