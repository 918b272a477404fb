#pragma once

#include "help_viewer/topic_loader.h"

namespace tallymere {

// What the viewer needs of its one window, whatever draws it. The window tells the viewer
// session when the user closed it (ViewerSession::closedByUser); closing only hides it.
class HelpWindow {
  public:
    virtual ~HelpWindow() = default;

    // Replaces what the window shows with `page`, scrolled to its start; does not show the
    // window. A long page may go on being laid out after this returns, as long as the window
    // keeps answering meanwhile.
    virtual void showPage(const HelpPage& page) = 0;
    // Shows the window, restored if minimised, above the others and active.
    virtual void bringUp() = 0;
    // Shown and not minimised.
    virtual bool inView() const = 0;
};

}  // namespace tallymere
