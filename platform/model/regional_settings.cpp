#include "platform/model/regional_settings.h"

#include <string>

#include "platform/contract/backend.h"
#include "system/regional_separator.h"

namespace tallymere {

char systemDecimalSeparator() {
    // The backend's lookup, by the rule tallymere-calc takes its own by.
    return separatorFrom(native::decimalSeparator());
}

}  // namespace tallymere
