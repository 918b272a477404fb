/*
 * Answers screen queries by asking the backend on every call, caching nothing; only the resolution
 * can be overridden, for the whole program.
 */
#include "platform/model/screen.h"

#include "platform/contract/backend.h"

namespace tallymere {

namespace {
int pixelsPerInchOverride = 0;
}

int screenPixelsPerInch() {
    // Zero and negative overrides both fall through to the backend.
    if (pixelsPerInchOverride > 0) return pixelsPerInchOverride;
    return native::screenPixelsPerInch();
}

void overrideScreenPixelsPerInch(int pixelsPerInch) { pixelsPerInchOverride = pixelsPerInch; }

int screenWidth() { return native::screenWidth(); }
int screenHeight() { return native::screenHeight(); }

ScreenClass screenClass() {
    return native::screenIsNarrow() ? ScreenClass::narrow : ScreenClass::desktop;
}

}  // namespace tallymere
