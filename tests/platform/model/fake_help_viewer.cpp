// Stands in for the help viewer in tests of code that makes help requests. It
// appends "started PID", then every line it receives, to the file named by
// TALLYMERE_FAKE_VIEWER_LOG, and reports as the real viewer does: "shown N" on
// its standard output for each context request. SIGUSR1 plays the user closing
// the window: it reports "closed", then logs "closed", and runs on. It ends on
// "quit" or at the end of its input ("end of input" is logged); SIGTERM ends it
// at once, as if it had crashed.
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void report(const std::string& line) {
    const std::string text = line + '\n';
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main() {
    const char* logPath = std::getenv("TALLYMERE_FAKE_VIEWER_LOG");
    if (logPath == nullptr) return 2;
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t closeSignal;
    sigemptyset(&closeSignal);
    sigaddset(&closeSignal, SIGUSR1);
    sigprocmask(SIG_BLOCK, &closeSignal, nullptr);
    const int signals = signalfd(-1, &closeSignal, 0);

    std::ofstream log(logPath, std::ios::app);
    log << "started " << getpid() << std::endl;
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info;
            [[maybe_unused]] const auto got = ::read(signals, &info, sizeof info);
            report("closed");
            log << "closed" << std::endl;
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(count));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            log << line << std::endl;
            if (line == "quit") return 0;
            if (line.rfind("context ", 0) == 0)
                report("shown " + line.substr(8, line.find(' ', 8) - 8));
        }
    }
    log << "end of input" << std::endl;
    return 0;
}
