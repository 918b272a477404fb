#pragma once

#include <string>

namespace tallymere::native {

// Shows the text (UTF-8) to whoever started the program, before any window exists: on the
// standard output, or for an error on the standard error. A program without a console of its
// own (Windows) writes to its starter's console or to its redirected output, and started from
// the desktop shows the text in a message box. True when the text was shown.
bool tellStarter(const std::string& text, bool error);

}  // namespace tallymere::native
