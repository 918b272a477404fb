#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

// The help viewer's process as the help link drives it: a child program whose
// standard input takes request lines and whose standard output carries the
// viewer's reports. Each backend implements it with its system's processes;
// when to start the viewer and what to send it is the link's business.
class HelpProcess {
  public:
    virtual ~HelpProcess() = default;

    // Starts `program` with no arguments, its input and output connected to
    // this object and its error output shared with the running program. Waits
    // for the start only. False when the program could not be started.
    virtual bool start(const std::string& program) = 0;
    // Writes `line` (ending in a line feed) to the viewer's input; does not
    // wait for the viewer to read it.
    virtual void write(std::string_view line) = 0;
    // The complete lines the viewer has written since the last call, without
    // their line feeds, those waiting unread in the system included.
    virtual std::vector<std::string> readLines() = 0;
    // True from a successful start until the process has ended.
    virtual bool running() = 0;
    // Closes the viewer's input (once what was written has gone to it), waits
    // up to waitMs for the process to end, and stops it if it has not.
    virtual void finish(int waitMs) = 0;
};

// A process of the backend the program is built with.
std::unique_ptr<HelpProcess> makeHelpProcess();

// The folder that holds the running program's executable, or empty when it
// cannot be known.
std::string runningProgramFolder();

}  // namespace tallymere
