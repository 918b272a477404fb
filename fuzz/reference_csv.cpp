#include "fuzz/reference_csv.h"

namespace tallymere::fuzz {

std::vector<ReferenceRecord> readReferenceCsv(std::string_view csv) {
    if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);
    std::vector<ReferenceRecord> records;
    std::size_t i = 0;
    const std::size_t n = csv.size();
    // Whether the record ends at i: a line feed, a CR LF, a CR that ends the input, or the end.
    const auto endLength = [&](std::size_t at) -> std::size_t {
        if (at == n) return 0;
        if (csv[at] == '\n') return 1;
        if (csv[at] == '\r' && at + 1 < n && csv[at + 1] == '\n') return 2;
        if (csv[at] == '\r' && at + 1 == n) return 1;
        return static_cast<std::size_t>(-1);  // not an end
    };
    const std::size_t notAnEnd = static_cast<std::size_t>(-1);
    while (i < n) {
        ReferenceRecord record;
        for (;;) {  // one field
            std::string field;
            if (i < n && csv[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    if (csv[i] == '"') {
                        if (i + 1 < n && csv[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    field += csv[i++];
                }
                if (!closed) record.malformed = true;
                // After the closing quote: a comma, the record's end, or text that makes the
                // record malformed and runs to the next comma or end, the field keeping only
                // what the quotes held.
                if (i < n && csv[i] != ',' && endLength(i) == notAnEnd) {
                    record.malformed = true;
                    while (i < n && csv[i] != ',' && endLength(i) == notAnEnd) ++i;
                }
            } else {
                while (i < n && csv[i] != ',' && endLength(i) == notAnEnd) {
                    if (csv[i] == '"') record.malformed = true;
                    field += csv[i++];
                }
            }
            record.fields.push_back(field);
            if (i < n && csv[i] == ',') {
                ++i;
                continue;
            }
            const std::size_t end = endLength(i);
            i += end;
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace tallymere::fuzz
