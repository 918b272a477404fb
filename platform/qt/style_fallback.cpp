#include "platform/qt/style_fallback.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

#include "platform/contract/contrast.h"

namespace tallymere::qt {

QStyle& fallbackStyle() {
    // Made once, and owned here rather than by the application, whose style it never is.
    static const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    return style != nullptr ? *style : *QApplication::style();
}

bool isFallbackKind(const QStyle& style) {
    return style.name().compare(fallbackStyle().name(), Qt::CaseInsensitive) == 0;
}

QColor faceColour(const QImage& face) {
    const QImage pixels = face.convertToFormat(QImage::Format_ARGB32);
    // The middle, where a caption goes: a frame's outline can outnumber a gradient's rows.
    const QRect middle = pixels.rect().adjusted(pixels.width() / 4, pixels.height() / 4,
                                                -pixels.width() / 4, -pixels.height() / 4);
    QHash<QRgb, int> counts;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (qAlpha(pixel) == 255) ++counts[pixel];
        }
    QRgb most = qRgb(0xFF, 0xFF, 0xFF);
    int seen = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > seen) {
            most = it.key();
            seen = it.value();
        }
    return QColor(most);
}

bool readableOn(const QColor& text, const QColor& face) {
    return contrastRatio(text.rgb() & 0xFFFFFF, face.rgb() & 0xFFFFFF) >= kReadableContrast;
}

bool inkWhole(const QImage& with, const QImage& without, const QRect& alone) {
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink.width() >= alone.width() - 1 && ink.height() >= alone.height() - 1;
}

QHash<QString, bool>& styleAnswers() {
    static QHash<QString, bool> answers;
    return answers;
}

void useFallbackStyle(QWidget& widget, bool fallback) {
    const bool hasFallback =
        widget.testAttribute(Qt::WA_SetStyle) && widget.style() == &fallbackStyle();
    if (hasFallback == fallback) return;
    // No style of its own is the application's, whichever that is now or later.
    widget.setStyle(fallback ? &fallbackStyle() : nullptr);
}

}  // namespace tallymere::qt
