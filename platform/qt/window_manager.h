#pragma once

// What the backend's top-level windows agree with the window manager: which
// window a dialog belongs to, where a window is centred by the frame the
// window manager really draws, and that a modal dialog never leaves the user
// with no window on screen.

#include <QPoint>
#include <optional>

class QWidget;

namespace tallymere::qt {

// The window a dialog opened now comes from: the active window, or else the
// program's first visible window other than `dialog`; null for none.
QWidget* originWindow(const QWidget* dialog);

// Makes `dialog` transient for `owner` (null for none), so that the window
// manager keeps it above its owner and treats the two as one.
void setTransientOwner(QWidget& dialog, QWidget* owner);

// Places the top-level `window`, at its present size, so that it and its
// frame stand in the middle of its screen. The frame is what the window
// manager reports for it, asked before the window is first shown where the
// window manager answers such requests. Where it does not, the window's outer
// corner goes to `guess`; with none, the frame of a window of the program
// that is framed already is taken for this one's, and the window is centred
// again once it is shown and framed if its frame turns out otherwise.
void centreOnScreen(QWidget& window, std::optional<QPoint> guess = std::nullopt);

// Installs, once, the watch that brings a modal dialog and the window it
// belongs to back when the window manager iconifies either.
void keepModalWindowsInView();

}  // namespace tallymere::qt
