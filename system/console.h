#pragma once

#include <string>

namespace tallymere::native {

// Shows the text (UTF-8) to whoever started the program, before any window exists: on the
// standard output, or for an error on the standard error. A program without a console of its
// own (Windows) writes to its starter's console or to its redirected output, and started from
// the desktop shows the text in a message box. True when the text was shown.
bool tellStarter(const std::string& text, bool error);

// The texts are UTF-8. A Windows console shows them as such while the program runs and gets its
// own code page back when the program ends; a terminal elsewhere takes UTF-8 as it is.
#ifdef _WIN32
void showUtf8OnConsole();
#else
inline void showUtf8OnConsole() {}
#endif

}  // namespace tallymere::native
