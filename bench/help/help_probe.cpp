// Measures how long the help window takes to appear after F1 in the running
// calculator: the first time, when F1 starts the help viewer, and then again
// and again after the help window was closed, when the viewer runs on hidden.
// Each time, it sends F1 to the calculator's window, waits for the help window
// to be mapped, then closes that window as its title bar's close box does and
// waits for it to be unmapped.
//
//   help_probe MAIN_TITLE HELP_TITLE ROUNDS
//
// Prints "first_ms=<ms>" and then "again_ms=<ms>" once per round, or says what
// went wrong and exits 1. The titles are whole window titles.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/support/x11_windows.h"

namespace {

using namespace tallymere::bench;

void sendF1(Display* display, Window window) {
    XEvent key{};
    key.xkey.display = display;
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(display);
    key.xkey.same_screen = True;
    key.xkey.keycode = XKeysymToKeycode(display, XK_F1);
    key.xkey.time = CurrentTime;
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, &key);
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &key);
    XFlush(display);
}

// Presses F1 and waits for the help window; its id, or None.
Window f1UntilMapped(Display* display, Window main, const char* helpTitle, double& ms) {
    const Clock::time_point start = Clock::now();
    sendF1(display, main);
    XEvent event;
    const Clock::time_point deadline = start + std::chrono::seconds(10);
    while (nextEvent(display, event, deadline)) {
        if (event.type != MapNotify) continue;
        if (Window help = findTitled(display, event.xmap.window, helpTitle); help != None) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            return help;
        }
    }
    return None;
}

bool closeUntilUnmapped(Display* display, Window help) {
    XSelectInput(display, help, StructureNotifyMask);
    askToClose(display, help);
    XEvent event;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (nextEvent(display, event, deadline))
        if (event.type == UnmapNotify && event.xunmap.window == help) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MAIN_TITLE HELP_TITLE ROUNDS\n", argv[0]);
        return 1;
    }
    const int rounds = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window main = findTitled(display, root, argv[1]);
    if (main == None) {
        std::fprintf(stderr, "%s: no window \"%s\"\n", argv[0], argv[1]);
        return 1;
    }
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    for (int round = 0; round <= rounds; ++round) {
        double ms = 0;
        const Window help = f1UntilMapped(display, main, argv[2], ms);
        if (help == None) {
            std::fprintf(stderr, "%s: F1 mapped no window \"%s\"\n", argv[0], argv[2]);
            return 1;
        }
        std::printf("%s=%.2f\n", round == 0 ? "first_ms" : "again_ms", ms);
        if (!closeUntilUnmapped(display, help)) {
            std::fprintf(stderr, "%s: the help window did not close\n", argv[0]);
            return 1;
        }
        // The window manager gives the focus back to the calculator meanwhile.
        poll(nullptr, 0, 100);
    }
    XCloseDisplay(display);
    return 0;
}
