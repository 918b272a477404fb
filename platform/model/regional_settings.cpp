#include "platform/model/regional_settings.h"

#include <string>

#include "platform/contract/backend.h"

namespace tallymere {

char systemDecimalSeparator() {
    const std::string separator = native::decimalSeparator();
    // A separator of more than one character, or one outside ASCII (which
    // UTF-8 spells in several bytes), cannot be the engine's single character.
    if (separator.size() != 1 || static_cast<unsigned char>(separator[0]) > 0x7F) return '.';
    return separator[0];
}

}  // namespace tallymere
