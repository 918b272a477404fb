#pragma once

namespace tallymere {

// The decimal separator of the user's regional settings when it is one
// character, else '.'.
char systemDecimalSeparator();

}  // namespace tallymere
