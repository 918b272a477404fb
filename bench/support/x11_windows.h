#pragma once

// Small Xlib helpers the benchmark probes share: finding a window by its
// title below a window manager's frame, waiting for events with a deadline,
// and closing a window as its title bar's close box does.

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstring>

namespace tallymere::bench {

using Clock = std::chrono::steady_clock;

inline bool hasTitle(Display* display, Window window, const char* title) {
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
inline Window findTitled(Display* display, Window top, const char* title) {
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
inline bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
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

inline void askToClose(Display* display, Window window) {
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

}  // namespace tallymere::bench
