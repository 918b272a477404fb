// Stands in for the help viewer in the help link's tests: appends "started PID",
// then every line it receives, then "end of input" to the file named by
// TALLYMERE_FAKE_VIEWER_LOG. It ends on "quit" or at the end of its input, as
// the real viewer does; a test ends it early with SIGTERM, as if the user had
// closed the viewer's window.
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main() {
    const char* logPath = std::getenv("TALLYMERE_FAKE_VIEWER_LOG");
    if (logPath == nullptr) return 2;
    std::ofstream log(logPath, std::ios::app);
    log << "started " << getpid() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        log << line << std::endl;
        if (line == "quit") return 0;
    }
    log << "end of input" << std::endl;
    return 0;
}
