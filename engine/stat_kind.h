#pragma once

namespace tallymere {

// The eight statistics, in the order the window lists them: the four player
// statistics first, then the four per-nine-innings pitcher statistics.
enum class StatKind { WL, BA, OBA, SP, ERA, SO, BB, H };

}  // namespace tallymere
