// tallymere-calc: the calculator's engine on the command line (calc/program.h).
#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/program.h"
#include "system/language.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>

namespace {

// The messages are UTF-8; a console shows them as such while the program runs, and gets its
// own code page back when it ends.
UINT consoleCodePage = 0;

void useUtf8Console() {
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage == 0 || consoleCodePage == CP_UTF8) return;
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
}

}  // namespace
#endif

int main(int argc, char** argv) {
    if (!tallymere::useUserLanguage().empty()) {
#ifdef _WIN32
        useUtf8Console();
#endif
    }
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tallymere::calc::runProgram(args, stdin, stdout, stderr);
}
