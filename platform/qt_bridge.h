#pragma once

// Conversions between the layer's values and Qt's, for the layer's own sources.
// Nothing outside platform/ includes this header.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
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

// Dialogs show no picture in their title bar. Without an icon of its own a
// window shows the application's, so a dialog gets a fully transparent one.
inline QIcon blankWindowIcon() {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace tallymere
