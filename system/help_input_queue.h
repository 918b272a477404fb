#pragma once

// The viewer's input as a child help process keeps it (help_process_posix.cpp and
// help_process_win32.cpp): what its pipe has not taken yet, handed on as far as the pipe takes
// it without waiting.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "system/help_process.h"

namespace tallymere {

class HelpInputQueue {
  public:
    // writeSome(data, size) writes to the viewer's input without waiting and returns how many
    // bytes the pipe took, 0 when it is full, or -1 when the viewer has closed its input.
    using WriteSome = std::function<long(const char* data, std::size_t size)>;
    explicit HelpInputQueue(WriteSome writeSome) : writeSome_(std::move(writeSome)) {}

    // Adds the bytes and hands on what the pipe takes. False when the viewer's input is closed
    // or more than kQueuedInput bytes wait unread: the viewer is not listening.
    bool write(std::string_view bytes) {
        if (closed_) return false;
        queued_.append(bytes);
        return flush() && queued_.size() <= help_process_limits::kQueuedInput;
    }

    // Hands on what the pipe takes; false once the viewer's input is closed.
    bool flush() {
        while (!closed_ && !queued_.empty()) {
            const long taken =
                writeSome_(queued_.data(), std::min<std::size_t>(queued_.size(), 4096));
            if (taken < 0) close();
            if (taken <= 0) break;
            queued_.erase(0, static_cast<std::size_t>(taken));
        }
        return !closed_;
    }

    bool closed() const { return closed_; }
    // No more goes to the viewer, and what waited is dropped.
    void close() {
        closed_ = true;
        queued_.clear();
    }
    // A new viewer's input.
    void open() {
        closed_ = false;
        queued_.clear();
    }

  private:
    WriteSome writeSome_;
    std::string queued_;
    bool closed_ = true;
};

}  // namespace tallymere
