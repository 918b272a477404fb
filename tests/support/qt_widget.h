#pragma once

// The Qt widgets behind components, for code that drives or inspects them
// through Qt: tests, screenshots, benchmarks. The layer itself never needs
// these, and the program has them not.

class QWidget;

namespace tallymere {

class TControl;
class TForm;

namespace qt {

// The widget that shows the control, made first if it is not yet; null for a
// control on no form.
QWidget* widgetOf(const TControl& control);
inline QWidget* widgetOf(const TControl* control) { return widgetOf(*control); }

// The control of the form whose widget is, or holds, `widget`; the form itself
// for its own widget; null for a widget of no control of the form.
TControl* controlOf(const TForm& form, const QWidget* widget);

}  // namespace qt

}  // namespace tallymere
