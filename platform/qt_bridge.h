#pragma once

// Conversions between the layer's values and Qt's, for the layer's own sources.
// Nothing outside platform/ includes this header.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/graphics.h"

namespace tallymere {

QColor toQColor(TColor color);
QFont toQFont(const TFont& font);

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string toStdString(const QString& text) { return text.toStdString(); }

}  // namespace tallymere
