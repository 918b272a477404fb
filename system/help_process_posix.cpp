// The help viewer as a child process on POSIX systems: posix_spawn with pipes for its standard
// input, output and error output. The program's ends of the pipes never block, so that neither
// a viewer that never reads nor one that never stops writing can hold the program up; the
// viewer's ends block as usual. Writing to a viewer that has closed its input gives an error,
// never the signal that would end the program. Where the program's event loop watches
// descriptors, the viewer's output is taken as it comes and its end noticed as it happens (on
// Linux by a descriptor for the process itself); elsewhere poll() and running() do both.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "system/help_input_queue.h"
#include "system/help_process.h"

extern char** environ;

namespace tallymere {

namespace {

namespace limits = help_process_limits;
using Clock = std::chrono::steady_clock;

// A stopped process ends at once; this only collects it.
constexpr int kStoppedWaitMs = 1000;

class Descriptor {
  public:
    Descriptor() = default;
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// A pipe whose ends are closed in the child unless handed to it, the program's end nonblocking.
bool makePipe(Descriptor& readEnd, Descriptor& writeEnd, Descriptor& programEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
    return fcntl(programEnd.get(), F_SETFL, fcntl(programEnd.get(), F_GETFL) | O_NONBLOCK) == 0;
}

// Writes without the signal a closed pipe raises, which would end the program: the signal is
// held while writing and, if the write raised it, taken.
ssize_t writeWithoutSignal(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const ssize_t written = write(fd, data, size);
    const int error = errno;
    if (written < 0 && error == EPIPE && !alreadyPending) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

// A descriptor that becomes readable when the process ends, where the system has one.
int processDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#endif
    (void)pid;
    return -1;
}

class ChildHelpProcess final : public HelpProcess {
  public:
    ChildHelpProcess(HelpProcessEvents& events, DescriptorWatcher* watcher)
        : events_(events), watcher_(watcher) {}
    ~ChildHelpProcess() override { finish(0); }

    bool start(const std::string& program) override {
        Descriptor childInput, childOutput, childErrors;
        if (!makePipe(childInput, input_, input_) || !makePipe(output_, childOutput, output_) ||
            !makePipe(errors_, childErrors, errors_)) {
            closePipes();
            return false;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, childInput.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&files, childOutput.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&files, childErrors.get(), STDERR_FILENO);
        // The viewer starts with no signal held, whatever the program's thread holds.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        // The program is named by its full path and takes no arguments.
        std::string name = program;
        char* arguments[] = {name.data(), nullptr};
        pid_t pid = -1;
        const int failed =
            posix_spawn(&pid, program.c_str(), &files, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        if (failed != 0) {
            closePipes();
            return false;
        }
        pid_ = pid;
        ended_ = false;
        stopped_ = false;
        lifetimeMs_ = -1;
        started_ = Clock::now();
        queue_.open();
        end_.reset(processDescriptor(pid));
        watch();
        return true;
    }

    bool write(std::string_view bytes) override {
        if (!running()) return false;
        const bool listening = queue_.write(bytes);
        if (queue_.closed()) input_.reset();
        return listening;
    }

    void poll() override {
        if (!queue_.flush()) input_.reset();
        read(output_, outputWatch_);
        read(errors_, errorsWatch_);
    }

    bool running() override {
        noticeEnd();
        return pid_ > 0 && !ended_;
    }

    int lifetimeMs() override { return running() ? -1 : lifetimeMs_; }

    void stop() override {
        stopped_ = true;
        if (running()) kill(pid_, SIGKILL);
        // Nothing more is read: what a stopped viewer wrote last is dropped unread.
        outputWatch_.reset();
        errorsWatch_.reset();
    }

    void finish(int waitMs) override {
        queue_.close();
        input_.reset();  // the viewer reads the end of its input and ends
        if (pid_ <= 0) return;
        if (!waitForEnd(std::max(0, waitMs))) {
            kill(pid_, SIGKILL);
            waitForEnd(kStoppedWaitMs);
        }
        outputWatch_.reset();
        errorsWatch_.reset();
        endWatch_.reset();
        output_.reset();
        errors_.reset();
        end_.reset();
    }

  private:
    void closePipes() {
        input_.reset();
        output_.reset();
        errors_.reset();
    }

    // Follows the output and the end from the event loop, where the program has one.
    void watch() {
        if (watcher_ == nullptr) return;
        outputWatch_ =
            watcher_->watchReadable(output_.get(), [this] { read(output_, outputWatch_); });
        errorsWatch_ =
            watcher_->watchReadable(errors_.get(), [this] { read(errors_, errorsWatch_); });
        if (end_.get() >= 0)
            endWatch_ = watcher_->watchReadable(end_.get(), [this] {
                noticeEnd();
                if (ended_) endWatch_.reset();
            });
    }

    // Hands on what the pipe holds, at most kOutputPerRead bytes, without waiting; a pipe
    // whose end has been reached is watched no more.
    void read(Descriptor& pipe, std::unique_ptr<DescriptorWatcher::Watch>& pipeWatch) {
        char buffer[4096];
        std::size_t total = 0;
        while (!stopped_ && pipe.get() >= 0 && total < limits::kOutputPerRead) {
            const ssize_t got =
                ::read(pipe.get(), buffer, std::min(sizeof buffer, limits::kOutputPerRead - total));
            if (got < 0 && errno == EINTR) continue;
            if (got == 0) pipeWatch.reset();
            if (got <= 0) break;
            const std::string_view bytes(buffer, static_cast<std::size_t>(got));
            if (&pipe == &output_)
                events_.output(bytes);
            else
                events_.errorOutput(bytes);
            total += static_cast<std::size_t>(got);
        }
    }

    // A write to the viewer's input that waits for nothing: what the pipe took, 0 when it is
    // full, -1 when the viewer has closed its input.
    long writeSome(const char* data, std::size_t size) {
        for (;;) {
            const ssize_t written = writeWithoutSignal(input_.get(), data, size);
            if (written >= 0) return static_cast<long>(written);
            if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
            if (errno != EINTR) return -1;
        }
    }

    // Collects the process if it has ended, and notes how long it ran.
    void noticeEnd() {
        if (pid_ <= 0 || ended_) return;
        int status = 0;
        pid_t got;
        while ((got = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (got == 0) return;
        ended_ = true;
        lifetimeMs_ = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count());
    }

    // Waits up to waitMs for the end: on the process's descriptor where there is one, else
    // looking every few milliseconds.
    bool waitForEnd(int waitMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
        for (noticeEnd(); !ended_; noticeEnd()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) return false;
            if (end_.get() >= 0) {
                pollfd end{end_.get(), POLLIN, 0};
                ::poll(&end, 1, static_cast<int>(left));
            } else {
                ::poll(nullptr, 0, static_cast<int>(std::min<long long>(left, 5)));
            }
        }
        return true;
    }

    HelpProcessEvents& events_;
    DescriptorWatcher* watcher_;
    pid_t pid_ = -1;
    bool ended_ = false;
    bool stopped_ = false;
    Descriptor input_;   // the program's end of the viewer's standard input
    Descriptor output_;  // the program's end of the viewer's standard output
    Descriptor errors_;  // the program's end of the viewer's error output
    Descriptor end_;     // readable once the process has ended, where the system gives one
    std::unique_ptr<DescriptorWatcher::Watch> outputWatch_, errorsWatch_, endWatch_;
    // Input the pipe has not taken yet.
    HelpInputQueue queue_{
        [this](const char* data, std::size_t size) { return writeSome(data, size); }};
    Clock::time_point started_;
    int lifetimeMs_ = -1;
};

}  // namespace

std::unique_ptr<HelpProcess> createChildHelpProcess(HelpProcessEvents& events,
                                                    DescriptorWatcher* watcher) {
    return std::make_unique<ChildHelpProcess>(events, watcher);
}

}  // namespace tallymere
