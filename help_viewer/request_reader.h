#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "help_protocol/help_protocol.h"

namespace tallymere {

// Reads the viewer's input: splits the bytes that arrive into request lines
// and keeps only what the viewer has yet to act on, the last context request
// not yet taken, so that requests that come faster than the window can show
// them are shown once, as the last of them. Lines that are no request are
// skipped; so is a line longer than kMaxLineLength, which no program of ours
// writes. Once a quit request is read, nothing else matters.
class RequestReader {
  public:
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    // Takes the next bytes of input, in any pieces.
    void feed(std::string_view bytes);

    bool quitRequested() const { return quit_; }

    // The last context request read since the previous call, if any.
    std::optional<HelpRequest> takeRequest();

  private:
    void readLine(std::string_view line);

    std::string partial_;  // the start of a line whose line feed is still to come
    bool skippingLongLine_ = false;
    std::optional<HelpRequest> latest_;
    bool quit_ = false;
};

}  // namespace tallymere
