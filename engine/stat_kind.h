#pragma once

namespace tallymere {

// The eight statistics, in the order the window lists them: the four player statistics first,
// then the four per-nine-innings pitcher statistics.
enum class StatKind { WL, BA, OBA, SP, ERA, SO, BB, H };

// True for ERA, SO, BB and H, which take full innings, thirds and a count.
constexpr bool isPitcherStat(StatKind kind) {
    return kind == StatKind::ERA || kind == StatKind::SO || kind == StatKind::BB ||
           kind == StatKind::H;
}

}  // namespace tallymere
