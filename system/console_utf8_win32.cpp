// A Windows console showing the program's UTF-8 texts while it runs (console.h).
#include <windows.h>

#include <cstdlib>

#include "system/console.h"

namespace tallymere::native {
namespace {

UINT consoleCodePage = 0;

}  // namespace

void showUtf8OnConsole() {
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage == 0 || consoleCodePage == CP_UTF8) return;
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
}

}  // namespace tallymere::native
