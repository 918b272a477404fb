#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

// The program's side of the help viewer, a separate program of ours that shows
// a topic of a help file by its context number in a window of its own. The
// viewer is started by the first request and runs until the link releases it;
// when the user closes its window it goes on running hidden, and the next
// request shows the window again. The link follows what the viewer reports of
// its window (help_protocol.h) to know whether the window is shown. Whatever
// the viewer does, the link never waits on it beyond the bounds below and keeps
// no more of its output than one short report line; of the viewer's error
// output it passes the first 8 KiB on to the program's and drops the rest with
// a note, and a viewer that writes more than 1 MiB in all is stopped. It knows
// no toolkit: the viewer's process comes from the backend (backend.h).
class HelpLink {
  public:
    // Tells the user that help cannot be shown, and why.
    using FailureReport = std::function<void(const std::string& message)>;

    // viewerProgram: the viewer's executable; empty means the one installed
    // with the running program (helpViewerCandidates). report: how a viewer
    // that cannot be started is reported, once per link; empty means in an
    // error message dialog.
    explicit HelpLink(std::string viewerProgram = {}, FailureReport report = {});
    ~HelpLink();  // releases the viewer
    HelpLink(const HelpLink&) = delete;
    HelpLink& operator=(const HelpLink&) = delete;

    // Asks the viewer to show topic `context` of the help file `file` (a bare
    // name; the viewer finds it). Sends nothing when the viewer's window is
    // shown and the last request sent was a context request for the same
    // number. Does not wait for the viewer, but starting it waits for the
    // start; a viewer that cannot be started is reported the first time. A
    // viewer that has stopped taking requests is let go, and the next request
    // starts another. The request that finds the viewer ended within two
    // seconds of its start before it made any report, or stopped for writing
    // too much, reports it
    // (once for the link) and starts none; the next request starts another,
    // but after two viewers in a row that ended so soon none is started again.
    void showContext(std::string_view file, int context);

    // Tells the viewer the program no longer needs it and waits up to a second
    // for it to end, then stops it. Safe to call at any time, and again.
    void release();

    // The viewer's window is shown (or about to be, for a request just sent).
    bool isViewerOpen() const;
    // The viewer's process runs, its window shown or not.
    bool isViewerRunning() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where the viewer of a program in `programFolder` is looked for, in order:
// beside the program (the build tree), then in ../libexec/tallymere (an
// installation).
std::vector<std::string> helpViewerCandidates(const std::string& programFolder);

}  // namespace tallymere
