/*
 * Reports the primary screen's density and size from Qt, with fixed answers where there is no
 * screen, and lets a set density take the place of the measured one.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tallymere {

namespace {
int pixelsPerInchOverride = 0;
}

int screenPixelsPerInch() {
    // Only a positive override counts, so passing 0 brings the screen's own density back.
    if (pixelsPerInchOverride > 0) return pixelsPerInchOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 96;
    return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

void overrideScreenPixelsPerInch(int pixelsPerInch) { pixelsPerInchOverride = pixelsPerInch; }

int screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

int screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

}  // namespace tallymere
