#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace tallymere::calc {

// The whole of tallymere-calc: reads the arguments after the program's name, writes answers to
// `out` and messages to `err`, and returns the exit code (calc/roster.h). `in` is the roster
// read by --csv without a file.
int runProgram(std::span<const std::string_view> args, std::FILE* in, std::FILE* out,
               std::FILE* err);

}  // namespace tallymere::calc
