#pragma once

namespace tallymere {

// Help in the page goes to the help panel, the viewer's window there.
void useHelpPanel();

}  // namespace tallymere
