#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/stat_kind.h"

namespace tallymere::calc {

// The numbers a roster can hold, one column each; a statistic takes some of them in the order
// of the window's boxes.
enum class Input {
    Wins,
    Losses,
    AtBats,
    Hits,
    PlateAppearances,
    TimesOnBase,
    TotalBases,
    Innings,
    Thirds,
    EarnedRuns,
    Strikeouts,
    Walks,
    HitsAllowed,
};
inline constexpr std::size_t kInputCount = 13;

// The column name of an input in a roster's header ("at_bats"), lower case.
std::string_view columnName(Input input);

// One statistic as the command line names it, with its inputs in the window's tab order.
struct Statistic {
    StatKind kind;
    std::string_view name;  // "wl", "ba", ... "h": the command's word and the added column
    std::array<Input, 3> inputs;
    std::size_t inputCount;

    std::span<const Input> inputList() const { return {inputs.data(), inputCount}; }
};

// The eight statistics in the window's order.
std::span<const Statistic> statistics();

// The statistic of a name, in any mix of upper and lower case; null for any other word.
const Statistic* findStatistic(std::string_view name);

// The thirds of an inning as the window's list offers them: "0", "1" or "2", blanks around
// them allowed; none for any other text, which no list can give.
std::optional<std::string_view> thirdsValue(std::string_view text);
// Why a text is no thirds: THIRDS is 0, 1 or 2, not "9".
std::string thirdsProblem(std::string_view text);

// Whether two texts are equal when ASCII letters are compared without their case.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tallymere::calc
