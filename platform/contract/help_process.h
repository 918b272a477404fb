#pragma once

// The help viewer's process, as the backend provides it: a child process of the program where
// there is one (system/help_process.h, which declares the classes), the help panel in the page.

#include <memory>

namespace tallymere {

class HelpProcess;
class HelpProcessEvents;

// A process for the help viewer that reports to `events`, which outlives it.
std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents& events);

}  // namespace tallymere
