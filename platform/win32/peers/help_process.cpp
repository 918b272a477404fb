// The help viewer's process on Windows: the system's child process (system/help_process.h),
// whose pipes the help link polls; the message loop reads none.
#include "system/help_process.h"
#include "platform/contract/backend.h"

namespace tallymere {

std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents& events) {
    return createChildHelpProcess(events, nullptr);
}

}  // namespace tallymere
