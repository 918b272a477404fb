// tallymere-calc: the calculator's engine on the command line (calc/program.h).
#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/program.h"
#include "system/console.h"
#include "system/language.h"

int main(int argc, char** argv) {
    if (!tallymere::useUserLanguage().empty()) tallymere::native::showUtf8OnConsole();
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tallymere::calc::runProgram(args, stdin, stdout, stderr);
}
