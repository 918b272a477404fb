#pragma once

namespace tallymere {

// Results of a modal window or message dialog: which button closed it.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOK = 1;
inline constexpr TModalResult mrCancel = 2;  // closed by its title bar
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

}  // namespace tallymere
