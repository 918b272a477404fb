/*
 * Carries values across the border between the layer and Qt: colours, fonts, images, text, keys
 * and focus reasons. The functions keep no state and do not call on one another, except that the
 * text helpers share toQString. A peer's setFont takes its font and text colour from here, while
 * the key filter pairs virtualKeyOf with shiftStateOf for each key press it reports.
 */
#include "platform/qt/qt_bridge.h"

#include <QPixmap>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/font_faces.h"
#include "platform/contract/virtual_keys.h"

namespace tallymere::qt {

QColor toQColor(TColor color) { return QColor::fromRgb(colorToRgb(color)); }

QFont toQFont(const TFont& font) {
    const FaceStandIn* standIn = standInFor(font.Name());
    QFont f(QString::fromStdString(standIn ? standIn->face : font.Name()));
    // A negative height is the character height, which is a scalable face's
    // pixel size; a positive one is the whole line.
    int pixels = std::abs(font.Height());
    if (font.Height() > 0 && standIn)
        pixels = mulDiv(pixels, standIn->characterHeight, standIn->lineHeight);
    // Qt refuses a pixel size of 0 or less, so a Height of 0 becomes 1.
    f.setPixelSize(std::max(1, pixels));
    f.setBold(font.Bold());
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QImage toQImage(const Image& image) {
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.setPixel(x, y, image.pixel(x, y));
    return out;
}

Image fromQImage(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Image out;
    out.width = argb.width();
    out.height = argb.height();
    // Rows follow one another without padding, so pixel (x, y) lands at y * width + x: in an image
    // 3 wide, (1, 2) is at 7. The factors are widened first so that their product cannot overflow
    // an int.
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.pixels.push_back(argb.pixel(x, y));
    return out;
}

QString withLineFeeds(std::string_view text) {
    QString shown = toQString(text);
    // The pairs must go first: replacing lone CRs before them would turn one CR LF into two line
    // feeds.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString literalTitle(std::string_view caption) {
    QString title = toQString(caption);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title;
}

QIcon blankWindowIcon() {
    QPixmap blank(16, 16);
    // A new pixmap's pixels are undefined until filled.
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

int virtualKeyOf(int key) {
    // Qt's codes for these keys are the ASCII capitals and digits, which virtual key codes share.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vkF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return vkBack;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; the Shift is told by shiftStateOf.
        case Qt::Key_Backtab:
            return vkTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vkReturn;
        case Qt::Key_Escape:
            return vkEscape;
        case Qt::Key_Space:
            return vkSpace;
        case Qt::Key_PageUp:
            return vkPrior;
        case Qt::Key_PageDown:
            return vkNext;
        case Qt::Key_End:
            return vkEnd;
        case Qt::Key_Home:
            return vkHome;
        case Qt::Key_Left:
            return vkLeft;
        case Qt::Key_Up:
            return vkUp;
        case Qt::Key_Right:
            return vkRight;
        case Qt::Key_Down:
            return vkDown;
        case Qt::Key_Insert:
            return vkInsert;
        case Qt::Key_Delete:
            return vkDelete;
        default:
            // KeyFilter takes 0 as a key to leave to the widget.
            return 0;
    }
}

int shiftStateOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= scShift;
    if (modifiers & Qt::ControlModifier) shift |= scCtrl;
    if (modifiers & Qt::AltModifier) shift |= scAlt;
    return shift;
}

FocusReason focusReasonOf(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
            return FocusReason::Mouse;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return FocusReason::Keyboard;
        case Qt::ActiveWindowFocusReason:
            return FocusReason::Activation;
        default:
            return FocusReason::Program;
    }
}

// Not an exact inverse of focusReasonOf: a shortcut's focus becomes Keyboard there and comes back
// from here as Tab's.
Qt::FocusReason qtFocusReason(FocusReason reason) {
    switch (reason) {
        case FocusReason::Keyboard:
            return Qt::TabFocusReason;
        case FocusReason::Mouse:
            return Qt::MouseFocusReason;
        case FocusReason::Activation:
            return Qt::ActiveWindowFocusReason;
        case FocusReason::Program:
            break;
    }
    return Qt::OtherFocusReason;
}

}  // namespace tallymere::qt
