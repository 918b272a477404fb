// Stands in for the help viewer in the conformance cases where the fake viewer of the help
// link's tests cannot run: it appends every line it receives to the file that
// TALLYMERE_LOGGING_VIEWER_LOG names and reports "shown N" for each context request, as the
// real viewer does, until "quit" or the end of its input. Standard C++ only.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main() {
    const char* logPath = std::getenv("TALLYMERE_LOGGING_VIEWER_LOG");
    if (logPath == nullptr) return 2;
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "quit") return 0;
        std::ofstream(logPath, std::ios::app) << line << '\n';
        if (line.rfind("context ", 0) == 0)
            std::cout << "shown " << line.substr(8, line.find(' ', 8) - 8) << std::endl;
    }
    return 0;
}
