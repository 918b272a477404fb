#pragma once

#include <functional>

namespace tallymere {

// Plays the system's default sound. `type` names the kind of sound (0 for the
// plain default); every kind plays the same default sound here, and there is no
// result to look at.
void MessageBeep(unsigned type);

// What MessageBeep hands the sound to. The default plays the desktop's bell;
// tests install their own to see which beeps were asked for.
using BeepPlayer = std::function<void(unsigned type)>;

// Makes `player` the one MessageBeep uses and returns the one used until now,
// so that a test can put it back. An empty player restores the default.
BeepPlayer setBeepPlayer(BeepPlayer player);

}  // namespace tallymere
