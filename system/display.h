#pragma once

#include <string>

namespace tallymere {

// Why the program cannot open its window here, in one line ending in a line break, or nothing
// when it can: on X and Wayland, no display to open it on. ENVIRONMENT looks a variable up (it
// returns nullptr for an unset one). Windows always has a display.
using Environment = const char* (*)(const char* name);
std::string missingDisplay(Environment environment);

}  // namespace tallymere
