#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "help_viewer/help_window.h"
#include "help_viewer/request_reader.h"
#include "help_viewer/topic_loader.h"

namespace tallymere {

// What the viewer does with its input, the same over every window: shows the window at the
// topic asked for and reports it, reports when the user closes the window, and asks to end on
// a quit request or at the end of its input. A request is shown on the next turn of the event
// loop, so that requests that arrive together are shown once, as the last of them, and the
// window is raised once. A request for the topic the window already shows, in view, changes
// nothing and reports nothing; a page that is the same as the one on show is not laid out
// again.
class ViewerSession {
  public:
    struct Hooks {
        std::function<void(std::string_view line)> report;  // one report line to the program
        std::function<void()> scheduleTurn;  // have showPending called on the loop's next turn
        std::function<void()> end;           // the viewer should end now
    };

    ViewerSession(HelpWindow& window, TopicLoader& loader, Hooks hooks);

    // The next bytes of the viewer's input, in any pieces.
    void receive(std::string_view bytes);
    void inputEnded();
    void showPending();
    // The user closed the window (it is hidden now).
    void closedByUser();

    bool ended() const { return ended_; }

  private:
    HelpWindow& window_;
    TopicLoader& loader_;
    Hooks hooks_;
    RequestReader reader_;
    std::optional<HelpRequest> shownRequest_;
    std::optional<HelpPage> shownPage_;
    bool turnQueued_ = false;
    bool ended_ = false;
};

}  // namespace tallymere
