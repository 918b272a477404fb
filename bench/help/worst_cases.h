#pragma once

// Generated worst-case help files for the layout benchmarks: each just within the viewer's size
// limit, each stressing one part of laying a page out (many blocks of each kind, one word or
// one paragraph as long as the file, characters beyond 16 bits, combining marks).
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "help_viewer/topic_loader.h"

namespace tallymere::bench {

struct WorstCase {
    const char* name;
    std::function<std::string()> file;
};

inline const std::string kWorstHeader = "TALLYMERE HELP 1\n.topic 20 Worst case\n";

// A file of the header and then `unit` as often as fits within the size limit.
inline std::string repeatedToTheLimit(const std::string& unit, const std::string& tail = "") {
    constexpr std::size_t limit = TopicLoader::kMaxFileSize;
    std::string text = kWorstHeader;
    const std::size_t count = (limit - text.size() - tail.size()) / unit.size();
    text.reserve(limit);
    for (std::size_t i = 0; i < count; ++i) text += unit;
    return text + tail;
}

inline const std::vector<WorstCase>& worstCases() {
    static const std::vector<WorstCase> cases = {
        {"list_items", [] { return repeatedToTheLimit("- x\n"); }},
        {"one_word", [] { return repeatedToTheLimit("w", "\n"); }},
        {"headings", [] { return repeatedToTheLimit(".heading x\n", "x\n"); }},
        {"paragraphs", [] { return repeatedToTheLimit("x\n\n"); }},
        {"one_paragraph", [] { return repeatedToTheLimit("x ", "\n"); }},
        {"one_word_astral", [] { return repeatedToTheLimit("\xF0\x9F\x98\x80", "\n"); }},
        {"one_word_accented", [] { return repeatedToTheLimit("e\xCC\x81", "\n"); }},
    };
    return cases;
}

// Whether the command line names the case; with no names, every case runs.
inline bool chosen(const WorstCase& c, int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (c.name == std::string(argv[i])) return true;
    return argc == 1;
}

// The yardstick: each page in the window within a second, no turn of the loop over 100 ms.
inline bool meetsYardstick(double shownMs, double longestTurnMs) {
    return shownMs <= 1000 && longestTurnMs <= 100;
}

// Says whether every case met the yardstick; the benchmark's exit code.
inline int verdict(bool met) {
    std::printf("%s: every page in the window within 1000 ms, no turn of the loop over 100 ms\n",
                met ? "met" : "NOT MET");
    return met ? 0 : 1;
}

}  // namespace tallymere::bench
