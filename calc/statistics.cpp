/*
 * Holds the two tables that tie statistics to their inputs and inputs to their column names, with
 * the lookups over them. The command line and the roster share these, so both accept the same
 * names and the same thirds.
 */
#include "calc/statistics.h"

#include <algorithm>

#include "system/translation.h"

namespace tallymere::calc {
namespace {

// Indexed by the value of Input, so the order must follow the enum: AtBats is 2 and finds
// "at_bats".
constexpr std::array<std::string_view, kInputCount> kColumnNames{
    "wins",          "losses",      "at_bats",      "hits",   "plate_appearances",
    "times_on_base", "total_bases", "innings",      "thirds", "earned_runs",
    "strikeouts",    "walks",       "hits_allowed",
};

using enum Input;

// Where two inputs are listed, the third slot is zero-filled and reads as Wins; loops must stop at
// inputCount.
constexpr std::array<Statistic, 8> kStatistics{{
    {StatKind::WL, "wl", {Wins, Losses}, 2},
    {StatKind::BA, "ba", {AtBats, Hits}, 2},
    {StatKind::OBA, "oba", {PlateAppearances, TimesOnBase}, 2},
    {StatKind::SP, "sp", {AtBats, TotalBases}, 2},
    {StatKind::ERA, "era", {Innings, Thirds, EarnedRuns}, 3},
    {StatKind::SO, "so", {Innings, Thirds, Strikeouts}, 3},
    {StatKind::BB, "bb", {Innings, Thirds, Walks}, 3},
    {StatKind::H, "h", {Innings, Thirds, HitsAllowed}, 3},
}};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view columnName(Input input) { return kColumnNames[static_cast<std::size_t>(input)]; }

std::span<const Statistic> statistics() { return kStatistics; }

// The pointer leads into the static table, so it stays valid and is not the caller's to free.
const Statistic* findStatistic(std::string_view name) {
    const auto found =
        std::find_if(kStatistics.begin(), kStatistics.end(),
                     [name](const Statistic& s) { return equalIgnoringCase(s.name, name); });
    return found == kStatistics.end() ? nullptr : &*found;
}

// The result is a view into `text` and lives no longer than its characters. Only spaces are
// trimmed, and the match is exact: "01" and an empty text give none.
std::optional<std::string_view> thirdsValue(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text == "0" || text == "1" || text == "2") return text;
    return std::nullopt;
}

std::string thirdsProblem(std::string_view text) {
    return fillIn(tr("THIRDS is 0, 1 or 2, not \"{1}\""), {text});
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal takes b's length on trust.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace tallymere::calc
