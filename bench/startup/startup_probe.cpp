// Measures how long a program takes from being started to its main window
// being mapped on the X server, then closes that window as the title bar's
// close box does and waits for the program to end.
//
//   startup_probe TITLE COMMAND [ARGS...]
//
// Prints "mapped_ms=<milliseconds> exit=<exit code>" and exits 0, or says what
// went wrong and exits 1. TITLE is the window's whole title.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/support/x11_windows.h"

using namespace tallymere::bench;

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
    std::printf("mapped_ms=%.2f exit=%d\n", ms, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    XCloseDisplay(display);
    return 0;
}
