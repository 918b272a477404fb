/*
 * Routes each sound request through one replaceable player shared by the whole program.
 */
#include "platform/beep.h"

#include <QApplication>
#include <utility>

namespace tallymere {
namespace {

void playDefaultSound(unsigned /*type*/) { QApplication::beep(); }

BeepPlayer& currentPlayer() {
    static BeepPlayer player = playDefaultSound;
    return player;
}

}  // namespace

void MessageBeep(unsigned type) { currentPlayer()(type); }

BeepPlayer setBeepPlayer(BeepPlayer player) {
    // An empty player stands for the default, so MessageBeep can call without checking.
    if (!player) player = playDefaultSound;
    return std::exchange(currentPlayer(), std::move(player));
}

}  // namespace tallymere
