#pragma once

namespace tallymere {

// What a call into the engine needs from the user's settings: the decimal separator that the
// texts it writes use. The window reads it from the regional settings and passes it with each
// call; the engine keeps no setting of its own.
struct CalcOptions {
    char decimalSeparator = '.';
};

}  // namespace tallymere
