#pragma once

namespace tallymere {

// Key codes as the keyboard rules, menu shortcuts and accelerators count keys.
// Letters and digits are their upper-case character codes ('A' ... 'Z',
// '0' ... '9'); a backend reports every other key it knows by these codes and
// leaves the rest unreported.
inline constexpr int vkBack = 0x08;
inline constexpr int vkTab = 0x09;
inline constexpr int vkReturn = 0x0D;
inline constexpr int vkEscape = 0x1B;
inline constexpr int vkSpace = 0x20;
inline constexpr int vkPrior = 0x21;  // Page Up
inline constexpr int vkNext = 0x22;   // Page Down
inline constexpr int vkEnd = 0x23;
inline constexpr int vkHome = 0x24;
inline constexpr int vkLeft = 0x25;
inline constexpr int vkUp = 0x26;
inline constexpr int vkRight = 0x27;
inline constexpr int vkDown = 0x28;
inline constexpr int vkInsert = 0x2D;
inline constexpr int vkDelete = 0x2E;
inline constexpr int vkF1 = 0x70;  // F2 ... F24 follow in order
inline constexpr int vkF24 = 0x87;

// The modifiers held with a key, combined with |. A shortcut stores them with
// the key code in its low byte.
inline constexpr int scShift = 0x2000;
inline constexpr int scCtrl = 0x4000;
inline constexpr int scAlt = 0x8000;

// True for the keys an accelerator can be: a letter or a digit.
constexpr bool isAcceleratorKey(int virtualKey) {
    return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
}

}  // namespace tallymere
