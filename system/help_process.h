#pragma once

// The help viewer's process, as the help link drives it, and the viewer as a child process of
// the program on POSIX systems and on Windows.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tallymere {

// The help viewer's process as the help link drives it: a child program whose
// standard input takes request lines and whose standard output carries the
// viewer's reports. Whatever the viewer does (writes without end, never reads,
// ends at once), no call waits on it beyond the bounds given here, and the
// process keeps no more than a small bound of what goes either way. When to
// start the viewer and what to make of its reports is the link's business.
namespace help_process_limits {
// The most input the process keeps queued for a viewer that does not read it.
inline constexpr std::size_t kQueuedInput = 4096;
// The most output one poll() reads, or one read of the event loop: a pipe's
// worth (the pipe itself holds the rest, and the viewer waits).
inline constexpr std::size_t kOutputPerRead = 65536;
}  // namespace help_process_limits

// What the viewer's process reports to the link.
class HelpProcessEvents {
  public:
    virtual ~HelpProcessEvents() = default;
    // Bytes the viewer wrote, in order, as they are read; the process keeps
    // none of them.
    virtual void output(std::string_view bytes) = 0;
    // Bytes the viewer wrote on its error output, likewise.
    virtual void errorOutput(std::string_view bytes) = 0;
};

class HelpProcess {
  public:
    virtual ~HelpProcess() = default;  // stops the process if it still runs

    // Starts `program` with no arguments, its input, output and error output
    // connected to this object. Waits for the start only. False when the
    // program could not be started.
    virtual bool start(const std::string& program) = 0;
    // Hands `bytes` to the viewer's input without waiting; what its pipe does
    // not take at once stays queued. False when the viewer's input is closed
    // or more than kQueuedInput bytes wait unread: the viewer is not listening.
    virtual bool write(std::string_view bytes) = 0;
    // Hands what the viewer has written so far to output(), at most
    // kOutputPerRead bytes, without waiting for more. A backend whose event
    // loop reads pipes hands the output on as it comes too, a read at a time,
    // so that none piles up between polls.
    virtual void poll() = 0;
    // True from a successful start until the process has ended.
    virtual bool running() = 0;
    // How long the process ran, in milliseconds, once it has ended; -1 while
    // it runs and before a start.
    virtual int lifetimeMs() = 0;
    // Closes the viewer's input, waits up to waitMs for the process to end, and
    // stops it if it has not.
    virtual void finish(int waitMs) = 0;
    // Stops the process without waiting, and reads none of its output from then
    // on; may be called from within output() and errorOutput(). running() says
    // when it has ended.
    virtual void stop() = 0;
};

// How a program whose event loop watches file descriptors (the Qt backend's) lets a child
// process take the viewer's output as it comes, a read at a time, between the link's polls; and
// the end of the process as it happens, so that its lifetime is the time it ran.
class DescriptorWatcher {
  public:
    class Watch {
      public:
        virtual ~Watch() = default;  // no call after this
    };
    virtual ~DescriptorWatcher() = default;
    // Calls onReadable from the event loop while `descriptor` has bytes to read or has reached
    // its end, until the watch is destroyed (which onReadable may do).
    virtual std::unique_ptr<Watch> watchReadable(int descriptor,
                                                 std::function<void()> onReadable) = 0;
};

// The help viewer as a child process of the program: on POSIX systems a spawned program with
// nonblocking pipes, followed by `watcher` where the program has one (else by poll() alone); on
// Windows CreateProcessW with pipes in their nonblocking mode, followed by poll() (`watcher` is
// not used there). It reports to `events`; both outlive it.
std::unique_ptr<HelpProcess> createChildHelpProcess(HelpProcessEvents& events,
                                                    DescriptorWatcher* watcher);

}  // namespace tallymere
