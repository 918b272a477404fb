// A help viewer that misbehaves, for tests of the program's end of the help link, on Linux and
// on Windows. It appends "started" to the file TALLYMERE_FAKE_VIEWER_LOG names, then does what
// TALLYMERE_BAD_VIEWER says:
//   flood    writes bytes without a line feed, TALLYMERE_BAD_VIEWER_MB megabytes (default
//            256), then waits to be stopped; never reads its input
//   deaf     never reads its input, writes nothing, and waits to be stopped
//   closed   writes "closed" lines, as many megabytes, and never reads its input
//   shown    writes "shown 20" lines, as many megabytes, and never reads its input
//   errors   writes "warning" lines on its error output, as many megabytes, and never reads
//            its input
//   reports  writes "shown 20", a line of 300 bytes, "closed" and a line that is no report, all
//            at once; half a second later "closed", "shown 20" and 5,000 bytes without a line
//            feed; never reads its input
//   exit     ends at once, exit code 0
//   crash    ends at once as a crash does: SIGSEGV on Linux, an access violation's exit code on
//            Windows (without the crash itself, which would bring up Wine's debugger)
// Writes that cannot go on (the program closed the pipe) end it. It never ends by itself
// otherwise, so a test sees the program stop it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// Writes `unit` again and again, up to `megabytes`; false once the pipe is closed.
bool writeRepeatedly(const std::string& unit, long megabytes, std::FILE* to = stdout) {
    std::string block;
    while (block.size() < 65536) block += unit;
    const long long total = megabytes * 1024LL * 1024LL;
    for (long long written = 0; written < total; written += static_cast<long long>(block.size()))
        if (std::fwrite(block.data(), 1, block.size(), to) != block.size()) return false;
    return std::fflush(to) == 0;
}

[[noreturn]] void waitToBeStopped() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

int main() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const char* logPath = std::getenv("TALLYMERE_FAKE_VIEWER_LOG");
    const char* modeText = std::getenv("TALLYMERE_BAD_VIEWER");
    if (logPath == nullptr || modeText == nullptr) return 2;
    const std::string mode = modeText;
    const char* megabytesText = std::getenv("TALLYMERE_BAD_VIEWER_MB");
    const long megabytes = megabytesText != nullptr ? std::atol(megabytesText) : 256;
    std::ofstream(logPath, std::ios::app) << "started" << std::endl;

    if (mode == "exit") return 0;
    if (mode == "crash") {
#ifdef _WIN32
        TerminateProcess(GetCurrentProcess(), 0xC0000005);
#else
        // A sanitizer's handler would report the signal as a fault of this program.
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
#endif
        return 3;
    }
    if (mode == "reports") {
        const std::string first = "shown 20\n" + std::string(300, 'x') + "\nclosed\nnonsense\n";
        const std::string second = "closed\nshown 20\n" + std::string(5000, 'x');
        std::fwrite(first.data(), 1, first.size(), stdout);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::fwrite(second.data(), 1, second.size(), stdout);
        std::fflush(stdout);
        waitToBeStopped();
    }
    if (mode == "flood" && !writeRepeatedly("x", megabytes)) return 0;
    if (mode == "closed" && !writeRepeatedly("closed\n", megabytes)) return 0;
    if (mode == "shown" && !writeRepeatedly("shown 20\n", megabytes)) return 0;
    if (mode == "errors" && !writeRepeatedly("warning\n", megabytes, stderr)) return 0;
    if (mode != "flood" && mode != "closed" && mode != "shown" && mode != "errors" &&
        mode != "deaf")
        return 2;
    waitToBeStopped();
}
