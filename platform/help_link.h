#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tallymere {

// The program's side of the help viewer, a separate program of ours that shows
// a topic of a help file by its context number in a window of its own. The
// viewer is started by the first request and follows later ones while it runs.
class HelpLink {
  public:
    // viewerProgram: the viewer's executable; empty means the one installed
    // beside the running program.
    explicit HelpLink(std::string viewerProgram = {});
    ~HelpLink();  // releases the viewer
    HelpLink(const HelpLink&) = delete;
    HelpLink& operator=(const HelpLink&) = delete;

    // Asks the viewer to show topic `context` of the help file `file` (a bare
    // name; the viewer finds it). Sends nothing when the viewer's window is open
    // and the last request sent was a context request for the same number.
    // Does not wait for the viewer.
    void showContext(std::string_view file, int context);

    // Tells the viewer the program no longer needs it, so it closes the window
    // the program opened. Safe to call at any time, and again.
    void release();

    bool isViewerOpen() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tallymere
