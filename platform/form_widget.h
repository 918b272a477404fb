#pragma once

// The Qt side of TForm, shared by the form's sources; nothing outside the
// layer includes it.

#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/form.h"
#include "platform/qt_bridge.h"

namespace tallymere {

// The top-level widget of a form. It hands Qt's window events to the form and
// never lets Qt choose the next control for Tab.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm& form) : form_(form) {
        setWindowFlag(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    TForm& form() const { return form_; }

  protected:
    bool focusNextPrevChild(bool next) override {
        form_.selectNext(next);
        return true;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(form_.Color()));
    }

    // A window of fixed size is never maximised, whatever the window manager
    // or the launcher asks for.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange &&
            windowState().testFlag(Qt::WindowMaximized) && minimumSize() == maximumSize()) {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            resize(minimumSize());
        }
    }

    void closeEvent(QCloseEvent* event) override {
        event->accept();
        form_.closed();
    }

  private:
    TForm& form_;
};

// Hands key presses and focus moves to the form they happen in; installed on
// the Qt application by the first form made.
void installFormKeyFilter();

}  // namespace tallymere
