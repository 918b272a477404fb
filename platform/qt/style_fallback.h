#pragma once

// Controls whose faces the application's style paints (buttons, list boxes) under styles that
// go their own way: a dark style may paint a face in its own grey whatever colour the palette
// asks for, so that a layout's fixed text colour all but vanishes on it, or keep so much room
// for its frame that a narrow list box shows only a sliver of its text. Such a control is
// painted by a fallback style instead, Fusion, which paints faces in the palette's colours
// (those the component chose for its text to be readable on) and leaves text the room its
// metrics promise. Each decision rests on what the style paints, drawn off screen.

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>

class QComboBox;
class QPalette;
class QStyle;

namespace tallymere::qt {

// The style that paints controls where the application's style does not do them justice.
QStyle& fallbackStyle();

// The colour covering most of the middle of a painted face, where its text stands.
QColor faceColour(const QImage& face);

// Whether `text` stands readable on `face`, by the layer's contrast rule.
bool readableOn(const QColor& text, const QColor& face);

// Whether the text that WITH shows and WITHOUT lacks, two paintings of one control, is whole:
// as wide and as tall as `alone`, the text's own ink (a pixel less, for the edges of smoothing).
bool inkWhole(const QImage& with, const QImage& without, const QRect& alone);

// Whether `style` is the fallback style's own kind, which the fallback cannot improve on: under
// it a control keeps the application's style and nothing need be painted to decide that.
bool isFallbackKind(const QStyle& style);

// Gives `widget` the fallback style when `fits` says the application's style does not do it
// justice, and the application's style back when it does. The answer is kept under the key
// that `key` gives (what the answer depends on: the style, the size, the font, the colours,
// the texts), which controls made alike share. Under the fallback's own kind of style neither
// the key nor the answer is worked out.
template <class Key, class Fits>
void chooseStyle(QWidget& widget, Key key, Fits fits);

// When a control's style check runs: while the control is hidden, as it is all through a
// form's loading, its size, colours and texts may change many times before anyone sees it,
// so the check waits for the control to be shown (before its first painting); once shown,
// each change is checked at once.
class StyleCheckTiming {
  public:
    // Runs `check` now when `widget` is visible, or else at the next shown().
    template <class Check>
    void changed(const QWidget& widget, Check check) {
        if (widget.isVisible()) {
            check();
        } else {
            pending_ = true;
        }
    }
    // For the control's show event: runs a check that waited.
    template <class Check>
    void shown(Check check) {
        if (!pending_) return;
        pending_ = false;
        check();
    }

  private:
    bool pending_ = true;
};

void useFallbackStyle(QWidget& widget, bool fallback);
QHash<QString, bool>& styleAnswers();

template <class Key, class Fits>
void chooseStyle(QWidget& widget, Key key, Fits fits) {
    if (isFallbackKind(*QApplication::style())) {
        useFallbackStyle(widget, false);
        return;
    }
    auto& answers = styleAnswers();
    const QString known = key();
    auto found = answers.find(known);
    if (found == answers.end()) found = answers.insert(known, fits());
    useFallbackStyle(widget, !found.value());
}

}  // namespace tallymere::qt
