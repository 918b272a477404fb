#pragma once

// What every Qt peer shares: the widget it owns, the events object it reports
// to, and the WindowPeer and ChildPeer methods done the same way for every
// widget.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "platform/contract/backend.h"
#include "platform/qt/qt_bridge.h"

namespace tallymere::qt {

// The side of a peer that the Qt backend's own code looks for: its widget and
// the component's events. Every peer widget is registered here while it lives.
class WidgetPeer {
  public:
    WidgetPeer(QWidget* widget, ControlEvents& events);
    virtual ~WidgetPeer();
    WidgetPeer(const WidgetPeer&) = delete;
    WidgetPeer& operator=(const WidgetPeer&) = delete;

    QWidget* widget() const { return widget_.data(); }
    ControlEvents& events() const { return events_; }

    // The peer whose widget is `widget` or holds it within the same window.
    static WidgetPeer* owning(const QWidget* widget);

    // Where the client area the model places controls in starts in the widget:
    // below a title strip the window draws itself, if any.
    virtual QPoint clientOrigin() const { return {}; }

  private:
    QPointer<QWidget> widget_;
    const QWidget* key_;  // the widget's address, also once Qt has deleted it
    ControlEvents& events_;
};

// Gives the widget the font, unless it is a control that shows that font
// already as its parent's.
// Giving a widget the font it shows makes Qt lay out its text again, and a
// combo box build its drop-down list; the controls in a window mostly share
// its font. Qt hands a font on to the children that have none of their own,
// and the model hands fonts on itself: before a widget's font changes, the
// children that take theirs from it are given the one they show.
void setWidgetFont(QWidget& widget, const QFont& font);

// The WindowPeer methods (and with ChildPeer, its own) on a widget, for a peer
// interface `Interface`.
template <class Interface>
class QtPeer : public Interface, public WidgetPeer {
  public:
    QtPeer(QWidget* widget, ControlEvents& events) : WidgetPeer(widget, events) {}

    void setVisible(bool visible) override { widget()->setVisible(visible); }
    void setEnabled(bool enabled) override { widget()->setEnabled(enabled); }
    void setFont(const TFont& font) override {
        setWidgetFont(*widget(), toQFont(font));
        QPalette palette = widget()->palette();
        const QColor text = toQColor(font.Color());
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        widget()->setPalette(palette);
        widget()->update();
    }
    void setColor(TColor) override { widget()->update(); }
    void setAccessibleName(std::string_view name) override {
        widget()->setAccessibleName(toQString(name));
    }
    void setAccessibleDescription(std::string_view description) override {
        widget()->setAccessibleDescription(toQString(description));
    }
    void setIdentifier(std::string_view name, int) override {
        widget()->setObjectName(toQString(name));
    }
    void setFocus(FocusReason reason) override { widget()->setFocus(qtFocusReason(reason)); }
    bool hasFocus() const override { return widget()->hasFocus(); }
    void invalidate() override { widget()->update(); }

    // ChildPeer's, for the peers of controls.
    void setBounds(int left, int top, int width, int height) {
        const WidgetPeer* holder = owning(widget()->parentWidget());
        const QPoint origin = holder != nullptr ? holder->clientOrigin() : QPoint();
        widget()->setGeometry(origin.x() + left, origin.y() + top, width, height);
    }
    void bringToFront() { widget()->raise(); }
};

// The widget a child peer's widget stands in.
inline QWidget* parentWidget(WindowPeer& parent) {
    return dynamic_cast<WidgetPeer&>(parent).widget();
}

// A control's peer: a QtPeer of a ChildPeer interface whose widget stands in
// the parent peer's widget.
template <class Interface>
class QtChildPeer : public QtPeer<Interface> {
  public:
    QtChildPeer(QWidget* widget, WindowPeer& parent, ControlEvents& events)
        : QtPeer<Interface>(widget, events) {
        if (QWidget* holder = parentWidget(parent); widget->parentWidget() != holder)
            widget->setParent(holder);
    }
    void setBounds(int left, int top, int width, int height) override {
        QtPeer<Interface>::setBounds(left, top, width, height);
    }
    void bringToFront() override { QtPeer<Interface>::bringToFront(); }
};

// A Qt widget class that takes the focus by Tab and click and reports the
// focus coming in, made in `parent` (null: made on its own).
template <class Widget>
class FocusReporting : public Widget {
  public:
    explicit FocusReporting(ControlEvents& events, QWidget* parent = nullptr)
        : Widget(parent), events_(events) {
        this->setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        Widget::focusInEvent(event);
        events_.focusIn(focusReasonOf(event->reason()));
    }

    ControlEvents& events_;
};

// Sets the colour of one role of the widget's palette: Base, on which a text
// box or list draws its text; Button, the face of a button or a list box.
void setRoleColor(QWidget& widget, QPalette::ColorRole role, TColor color);

// Hands key presses to the peer of the focused widget before the widget sees
// them; installed on the Qt application with the first peer.
void installKeyFilter();

// Installs an event filter of class `Filter` on the Qt application, one for
// the application's lifetime, which owns it.
template <class Filter>
void installApplicationFilter() {
    static QPointer<Filter> filter;
    if (filter.isNull() && qApp != nullptr) {
        filter = new Filter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace tallymere::qt
