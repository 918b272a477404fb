// Measures how long a program takes from being started to its main window
// being mapped on the X server, and the memory it holds then, then closes that
// window as the title bar's close box does and waits for the program to end.
//
//   startup_probe TITLE COMMAND [ARGS...]
//
// Prints "mapped_ms=<milliseconds> exit=<exit code> pss_kb=<KiB>
// private_kb=<KiB> shm_kb=<KiB> rss_kb=<KiB> file_pmd_kb=<KiB>" and exits 0, or
// says what went wrong and exits 1. TITLE is the window's whole title. The
// memory is read from /proc/PID/smaps as the window is mapped: of the processes
// COMMAND started, where it starts any (/usr/bin/time starts the program), else
// of COMMAND itself. Proportional set size counts each shared page by its share;
// private memory is what no other process maps, not counting System V shared
// memory; shm_kb is the private part of that System V shared memory. A program
// under Wine draws its windows into such segments, which the X server reads
// them from: their pages count as private until the server first reads them,
// which, as the window is mapped, it may or may not have done. FilePmdMapped is
// what the kernel maps of files in 2 MB pages.
//
// With STARTUP_PROBE_SMAPS=FILE set, the smaps of each measured process is
// copied to FILE as well, for the figures of each mapping.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/x11_windows.h"

using namespace tallymere::bench;

namespace {

struct Memory {
    long pss = 0, privateKb = 0, sharedMemory = 0, rss = 0, filePmd = 0;
};

// The processes whose parent is `parent`.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: the command's name may hold blanks and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent) found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// A mapping's first line: "START-END PERMISSIONS OFFSET DEVICE INODE [NAME]".
bool isMappingLine(const std::string& line) {
    const std::size_t dash = line.find('-');
    return dash != std::string::npos && dash > 0 &&
           line.find_first_not_of("0123456789abcdef") == dash;
}

void addMemory(const std::string& smaps, Memory& memory) {
    std::istringstream lines(smaps);
    std::string line, key;
    long kb = 0;
    bool systemV = false;
    while (std::getline(lines, line)) {
        if (isMappingLine(line)) {
            systemV = line.find(" /SYSV") != std::string::npos;
            continue;
        }
        std::istringstream fields(line);
        if (!(fields >> key >> kb)) continue;
        if (key == "Rss:") memory.rss += kb;
        if (key == "Pss:") memory.pss += kb;
        if (key == "Private_Clean:" || key == "Private_Dirty:")
            (systemV ? memory.sharedMemory : memory.privateKb) += kb;
        if (key == "FilePmdMapped:") memory.filePmd += kb;
    }
}

Memory memoryOf(pid_t child) {
    std::vector<pid_t> measured = childrenOf(child);
    if (measured.empty()) measured.push_back(child);
    Memory memory;
    std::ofstream copy;
    if (const char* file = std::getenv("STARTUP_PROBE_SMAPS"); file != nullptr && *file != '\0')
        copy.open(file);
    for (pid_t pid : measured) {
        std::ostringstream smaps;
        smaps << std::ifstream("/proc/" + std::to_string(pid) + "/smaps").rdbuf();
        addMemory(smaps.str(), memory);
        copy << smaps.str();
    }
    return memory;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE COMMAND [ARGS...]\n", argv[0]);
        return 1;
    }
    const char* title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    Window window = None;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    XEvent event;
    while (window == None && nextEvent(display, event, deadline))
        if (event.type == MapNotify) window = findTitled(display, event.xmap.window, title);
    const Clock::time_point mapped = Clock::now();
    const Memory memory = window != None ? memoryOf(child) : Memory{};

    if (window == None) {
        std::fprintf(stderr, "%s: no window \"%s\" was mapped\n", argv[0], title);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    askToClose(display, window);
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    std::printf(
        "mapped_ms=%.2f exit=%d pss_kb=%ld private_kb=%ld shm_kb=%ld rss_kb=%ld file_pmd_kb=%ld\n",
        ms, WIFEXITED(status) ? WEXITSTATUS(status) : 128, memory.pss, memory.privateKb,
        memory.sharedMemory, memory.rss, memory.filePmd);
    XCloseDisplay(display);
    return 0;
}
