#pragma once

// What the model asks of the system beside its windows: the screen, fonts, theme colours and
// icons, sound, the regional settings and the clipboard.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/contract/canvas.h"
#include "platform/contract/graphics.h"
#include "platform/contract/image.h"

namespace tallymere {

// The system's pictures for a message of each kind.
enum class SystemIcon { Warning, Error, Question };

// Screen, fonts, theme, sound, locale and clipboard.
namespace native {
// The screen's resolution in pixels per inch.
int screenPixelsPerInch();
// The primary screen's size in pixels.
int screenWidth();
int screenHeight();
// True where the screen is narrower than the forms were laid out for (a phone's page), so that
// forms take their narrow layouts; a desktop's screen never is.
bool screenIsNarrow();
// The height of one line of text in the font, the figure layouts store as TextHeight.
int fontLineHeight(const TFont& font);
// The size the text takes in the font; with WordWrap, broken to fit wrapWidth.
TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth);
// The RGB value (0xRRGGBB) a theme colour (clWindow, clBtnFace, ...) has now.
std::uint32_t themeColorRgb(TColor color);
// The system's picture for a message of this kind, at the size it shows it.
Image systemIcon(SystemIcon icon);
// Plays the system's default sound.
void beep();
// True where a form's native windows are made as its layout is loaded; elsewhere they are made
// when the form is first shown, with everything the program gave it until then.
bool formWindowsMadeAtLoad();
// A point in the program's start (between the forms, between a layout's components) where the
// system may handle what waits before the start goes on, so that no part of it holds the system
// up for long: the page paints and takes its input between the parts of a long start. The
// desktop systems go on at once.
void startPause();
// The decimal separator of the user's regional settings, as UTF-8.
std::string decimalSeparator();
// Puts the text (UTF-8) on the system's clipboard, where Paste takes it from (on X the
// clipboard, not the primary selection).
void setClipboardText(std::string_view text);
}  // namespace native

}  // namespace tallymere
