#pragma once

#include <string>

namespace tallymere {

// Shows TEXT to whoever started the program, before any window exists: on the standard output
// (or, for an ERROR, the standard error). A Windows program without a console of its own writes
// to the console of the one that started it, or to its redirected output; started from the
// desktop, it shows TEXT in a message box instead. Returns whether TEXT was shown.
bool tellUser(const std::string& text, bool error);

}  // namespace tallymere
