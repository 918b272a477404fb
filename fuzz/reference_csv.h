#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallymere::fuzz {

// One record as RFC 4180 reads it, from a reader written apart from the command line's, one
// character at a time over the whole input: what the fuzz target holds the real reader to.
struct ReferenceRecord {
    std::vector<std::string> fields;  // quotes undone
    bool malformed = false;  // a quote in an unquoted field, text after a closing quote, or an
                             // unclosed quoted field
};

// The records of `csv`: fields separated by commas, records ended by LF, CR LF, or a CR that
// ends the input; a UTF-8 byte-order mark at the start is no part of the first field. A CR
// anywhere else is field text.
std::vector<ReferenceRecord> readReferenceCsv(std::string_view csv);

}  // namespace tallymere::fuzz
