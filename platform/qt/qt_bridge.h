#pragma once

// Conversions between the layer's values and Qt's, for the Qt backend's own
// sources.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>
#include <string>
#include <string_view>

#include "platform/contract/backend.h"
#include "platform/contract/graphics.h"
#include "platform/contract/image.h"

namespace tallymere::qt {

QColor toQColor(TColor color);
QFont toQFont(const TFont& font);
QImage toQImage(const Image& image);
Image fromQImage(const QImage& image);

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string toStdString(const QString& text) { return text.toStdString(); }
// The text with each line break (CR LF, or a lone CR or LF) as the line feed
// Qt breaks lines at; nothing else changes.
QString withLineFeeds(std::string_view text);
// True when the text holds a line break.
inline bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}
// A window title that shows as typed: Qt reads "[*]" as the place of the
// modified mark unless it is doubled.
QString literalTitle(std::string_view caption);

// Dialogs show no picture in their title bar. Without an icon of its own a
// window shows the application's, so a dialog gets a fully transparent one.
QIcon blankWindowIcon();

// The key code (platform/contract/virtual_keys.h) of a Qt key; 0 for keys that have none.
int virtualKeyOf(int qtKey);
// The scShift, scCtrl and scAlt flags of Qt's modifiers.
int shiftStateOf(Qt::KeyboardModifiers modifiers);

FocusReason focusReasonOf(Qt::FocusReason reason);
Qt::FocusReason qtFocusReason(FocusReason reason);

}  // namespace tallymere::qt
