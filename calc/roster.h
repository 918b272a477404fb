#pragma once

#include <cstdio>
#include <string_view>

#include "calc/byte_source.h"
#include "calc/calculation.h"
#include "engine/calc_options.h"

namespace tallymere::calc {

// Exit codes of the program, for one statistic and for a roster alike.
enum ExitCode : int {
    kExitAnswer = 0,    // answered (a roster: every cell answered or not asked for)
    kExitRule = 1,      // a rule broken (a roster: a note written, or a malformed row)
    kExitUnusable = 2,  // values, command line, file or header that cannot be used
};

// Reads a roster in CSV and writes each of its records to `output` as it came, with a column
// added for each statistic its header's columns allow and a notes column. A record that is
// not CSV, or has another number of fields than the header, goes through unchanged and is
// reported to `errors` with its line; no record is dropped or moved. `inputName` names the
// input in those reports. Nothing is written before the header is accepted. Returns the exit
// code.
// When the rows go out: in blocks (a file read to its end), or each as soon as it is complete
// (a pipe or a terminal, where the next row may be long in coming).
enum class Flushing { InBlocks, EachRow };

int runRoster(ByteSource& input, std::string_view inputName, std::FILE* output, std::FILE* errors,
              const CalcOptions& options, Flushing flushing = Flushing::InBlocks);

}  // namespace tallymere::calc
