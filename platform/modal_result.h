#pragma once

namespace tallymere {

// Results of a modal window or message dialog: which button closed it.
using ModalResult = int;
inline constexpr ModalResult mrNone = 0;
inline constexpr ModalResult mrOK = 1;
inline constexpr ModalResult mrCancel = 2;  // closed by its title bar
inline constexpr ModalResult mrYes = 6;
inline constexpr ModalResult mrNo = 7;

}  // namespace tallymere
