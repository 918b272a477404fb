#pragma once

// How the backend's own widgets show themselves to assistive tools (on Linux,
// through Qt's AT-SPI bridge). Qt tells a plain widget's role as a filler; the
// widgets the layer paints itself, its top-level windows and its message
// dialog say what they are through here.

#include <QAccessible>
#include <QString>

#include "platform/contract/backend.h"

class QLabel;
class QWidget;

namespace tallymere::qt {

// Gives `widget` the role, from now on and for every assistive tool that asks.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// Makes `label` a caption of `control` (none for nullptr), which assistive tools read from both
// sides: the label labels the control, and a control with this one caption is labelled by it.
// A control captioned by several labels (two lines, one over the other) is labelled by none of
// them: screen readers read only the first of its labels in place of its name, which holds all
// of them in reading order.
void setLabelFor(QLabel& label, QWidget* control);

// The Qt role for a model's role on a widget whose own role is `nativeRole`.
QAccessible::Role qtAccessibleRole(AccessibleRole role, QAccessible::Role nativeRole);

// The text less its trailing blanks, which a screen reader would read out.
QString withoutTrailingBlanks(QString text);

// Tells assistive tools `text` at once, without moving the focus: a
// notification inside `widget` (a status bar) is shown with the text, which
// screen readers speak as it appears.
void announce(QWidget& widget, const QString& text);

}  // namespace tallymere::qt
