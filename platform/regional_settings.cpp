#include "platform/regional_settings.h"

#include <QLocale>

namespace tallymere {

char systemDecimalSeparator() {
    // The default locale is the system's unless the program has set another.
    const QString separator = QLocale().decimalPoint();
    if (separator.size() != 1 || separator.at(0).unicode() > 0x7F) return '.';
    return static_cast<char>(separator.at(0).unicode());
}

}  // namespace tallymere
