#pragma once

// Controls whose faces the application's style paints (buttons, list boxes) under styles that
// go their own way: a dark style may paint a face in its own grey whatever colour the palette
// asks for, so that a layout's fixed text colour all but vanishes on it, or keep so much room
// for its frame that a narrow list box shows only a sliver of its text. Such a control is
// painted by a fallback style instead, Fusion, which paints faces in the palette's colours
// (those the component chose for its text to be readable on) and leaves text the room its
// metrics promise. Each decision rests on what the style paints, drawn off screen.

#include <QHash>
#include <QImage>
#include <QString>

class QComboBox;
class QPalette;
class QStyle;
class QWidget;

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

// Gives `widget` the fallback style when `fits` says the application's style does not do it
// justice, and the application's style back when it does. The answer is kept under `key`
// (what the answer depends on: the style, the size, the font, the colours, the texts), which
// controls made alike share.
template <class Fits>
void chooseStyle(QWidget& widget, const QString& key, Fits fits);

void useFallbackStyle(QWidget& widget, bool fallback);
QHash<QString, bool>& styleAnswers();

template <class Fits>
void chooseStyle(QWidget& widget, const QString& key, Fits fits) {
    auto& answers = styleAnswers();
    auto found = answers.find(key);
    if (found == answers.end()) found = answers.insert(key, fits());
    useFallbackStyle(widget, !found.value());
}

}  // namespace tallymere::qt
