// Screen, fonts, theme colours, sound, locale and clipboard as Qt reports them.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <array>
#include <cmath>

#include "platform/contract/backend.h"
#include "platform/qt/font_faces.h"
#include "platform/qt/qt_bridge.h"

namespace tallymere {

namespace qt {

namespace {

// Read in two places below: a name found here makes fontLineHeight work from the row's two heights
// instead of measuring the font.
constexpr std::array kStandIns{
    FaceStandIn{"MS Sans Serif", "Liberation Sans", 16, 13},
    FaceStandIn{"System", "Liberation Sans", 16, 13},
};

// Every colour without a case of its own gets the Window role, so a caller always receives some
// palette colour and is never told that its colour was unknown.
QPalette::ColorRole themeRole(TColor color) {
    switch (color) {
        case clWindow:
            return QPalette::Base;
        case clWindowText:
            return QPalette::Text;
        case clBtnFace:
            return QPalette::Button;
        case clBtnText:
            return QPalette::ButtonText;
        case clBtnHighlight:
            return QPalette::Light;
        case clBtnShadow:
            return QPalette::Dark;
        default:
            return QPalette::Window;
    }
}

}  // namespace

const FaceStandIn* standInFor(const std::string& name) {
    for (const auto& s : kStandIns)
        if (name == s.replaced) return &s;
    return nullptr;
}

}  // namespace qt

namespace native {

// Rounds rather than truncates, so a screen reporting 95.6 counts as 96, the same value given when
// there is no screen.
int screenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 96;
    return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

// A desktop keeps the desktop layouts.
bool screenIsNarrow() { return false; }

int screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

int screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

int fontLineHeight(const TFont& font) {
    if (const qt::FaceStandIn* standIn = qt::standInFor(font.Name()); standIn && font.Height() < 0)
        return mulDiv(-font.Height(), standIn->lineHeight, standIn->characterHeight);
    if (font.Height() > 0 && qt::standInFor(font.Name())) return font.Height();
    return QFontMetrics(qt::toQFont(font)).height();
}

TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth) {
    const QFontMetrics metrics(qt::toQFont(font));
    const QString shown = qt::withLineFeeds(text);
    if (flags & TextFlags::WordWrap) {
        // The width is at least 1 so that a zero or negative wrapWidth still makes a valid
        // rectangle, and the height of 1 << 20 leaves room for the wrapped lines. A word wider
        // than wrapWidth is not broken, so the box returned can be wider than asked.
        const QRect box =
            metrics.boundingRect(QRect(0, 0, std::max(1, wrapWidth), 1 << 20),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        return {box.width(), box.height()};
    }
    // horizontalAdvance knows neither line breaks nor mnemonics, so such text goes through size():
    // "&Open" is then as wide as "Open", and several lines give the widest line and their total
    // height.
    if ((flags & TextFlags::Mnemonic) || qt::hasLineBreak(text)) {
        const QSize size =
            metrics.size((flags & TextFlags::Mnemonic) ? Qt::TextShowMnemonic : 0, shown);
        return {size.width(), size.height()};
    }
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

std::uint32_t themeColorRgb(TColor color) {
    // QRgb holds alpha in its top byte; the mask drops it, so opaque white 0xFFFFFFFF becomes
    // 0xFFFFFF, with red in the highest byte left.
    return QApplication::palette().color(qt::themeRole(color)).rgb() & 0xFFFFFF;
}

Image systemIcon(SystemIcon icon) {
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxWarning;
    if (icon == SystemIcon::Error) kind = QStyle::SP_MessageBoxCritical;
    if (icon == SystemIcon::Question) kind = QStyle::SP_MessageBoxQuestion;
    QStyle* style = QApplication::style();
    // The style may hold the picture smaller than the size it asks for.
    const int extent = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const QPixmap picture = style->standardIcon(kind).pixmap(QSize(extent, extent));
    return qt::fromQImage(picture.toImage());
}

void beep() { QApplication::beep(); }

bool formWindowsMadeAtLoad() { return false; }

void startPause() {}

std::string decimalSeparator() {
    // The default locale is the system's unless the program has set another.
    return QLocale().decimalPoint().toStdString();
}

void setClipboardText(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Clipboard);
}

}  // namespace native

}  // namespace tallymere
