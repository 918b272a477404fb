/*
 * Checks that setBeepPlayer sends each beep to the player installed last and returns the one it
 * replaces. Two recorders are stacked and then taken off in reverse order, so first gets 0, 48 and
 * 0, and second gets 16.
 */
#include "platform/model/beep.h"

#include <vector>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

TEST(MessageBeep, GoesToTheInstalledPlayerUntilTheOldOneIsBack) {
    std::vector<unsigned> first;
    std::vector<unsigned> second;
    const BeepPlayer original = setBeepPlayer([&](unsigned type) { first.push_back(type); });
    MessageBeep(0);
    MessageBeep(48);
    const BeepPlayer replaced = setBeepPlayer([&](unsigned type) { second.push_back(type); });
    MessageBeep(16);
    setBeepPlayer(replaced);
    MessageBeep(0);
    setBeepPlayer(original);
    MessageBeep(0);  // the desktop's bell again: neither recorder hears it

    EXPECT_EQ(first, (std::vector<unsigned>{0, 48, 0}));
    EXPECT_EQ(second, (std::vector<unsigned>{16}));
}

}  // namespace
}  // namespace tallymere
