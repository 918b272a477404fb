#pragma once

// The title bar the program draws itself above a dialog's client area where
// the window system leaves a window's frame to the program: on Wayland, Qt's
// own decorations offer minimise and maximise whatever a window asks for, and
// no protocol lets a window tell a compositor that draws frames which boxes to
// show. The strip shows the caption and a close box at most, in the style's own
// title-bar look; dragging it moves the window, the close box asks the window
// to close as the system's close does. It takes no keyboard focus, as no title
// bar does.

#include <QWidget>

class QAbstractButton;
class QStyleOptionTitleBar;

namespace tallymere::qt {

class TitleStrip final : public QWidget {
  public:
    // Made at the top of the top-level `window`, as wide as it.
    explicit TitleStrip(QWidget& window);

    // The strip's height in the style it is painted in.
    int stripHeight() const;
    void setCaption(const QString& caption);
    // Whether the strip offers its close box (a dialog without a system menu has none).
    void setCloseBox(bool shown);
    // Spans the window's width again.
    void fitWidth();

    // True on Wayland, whose compositors frame a window as they choose or
    // leave that to the program, and none of which can be told to offer a
    // dialog its close box only.
    static bool drawnByProgram();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QStyleOptionTitleBar option() const;

    QString caption_;
    QAbstractButton* closeBox_;
    bool closeBoxShown_ = true;
    int height_ = 0;
};

}  // namespace tallymere::qt
