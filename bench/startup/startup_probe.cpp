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

namespace {

using Clock = std::chrono::steady_clock;

bool hasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    bool match = false;
    if (XFetchName(display, window, &name) && name != nullptr) {
        match = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return match;
}

// The window with the title in the subtree of `top` (a window manager's frame
// holds the program's window a level or two down), or None.
Window findTitled(Display* display, Window top, const char* title) {
    if (hasTitle(display, top, title)) return top;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, top, &root, &parent, &children, &count)) return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i)
        found = findTitled(display, children[i], title);
    if (children) XFree(children);
    return found;
}

// Waits for the next X event for at most `deadline`; false on timeout.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

void askToClose(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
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
