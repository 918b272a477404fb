/*
 * Passes each MessageBeep to a replaceable player, at first the native beep.
 */
#include "platform/model/beep.h"

#include <utility>

#include "platform/contract/backend.h"

namespace tallymere {
namespace {

void playDefaultSound(unsigned /*type*/) { native::beep(); }

BeepPlayer& currentPlayer() {
    static BeepPlayer player = playDefaultSound;
    return player;
}

}  // namespace

void MessageBeep(unsigned type) { currentPlayer()(type); }

BeepPlayer setBeepPlayer(BeepPlayer player) {
    // Calling an empty std::function would throw, so the stored player is never empty.
    if (!player) player = playDefaultSound;
    return std::exchange(currentPlayer(), std::move(player));
}

}  // namespace tallymere
