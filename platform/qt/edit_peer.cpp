// The edit box's native window: a QLineEdit with no length limit that reports
// the focus coming in.
#include <QFocusEvent>
#include <QLineEdit>
#include <limits>

#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class EditWidget : public QLineEdit {
  public:
    explicit EditWidget(ControlEvents& events) : events_(events) {
        setMaxLength(std::numeric_limits<int>::max());
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        events_.focusIn(qt::focusReasonOf(event->reason()));
    }

  private:
    ControlEvents& events_;
};

class EditWindow final : public qt::QtChildPeer<EditPeer> {
  public:
    EditWindow(WindowPeer& parent, ControlEvents& events)
        : QtChildPeer(new EditWidget(events), parent, events) {}

    QLineEdit& edit() const { return *static_cast<QLineEdit*>(widget()); }

    void setColor(TColor color) override { qt::setRoleColor(*widget(), QPalette::Base, color); }
    void setText(std::string_view text) override { edit().setText(qt::toQString(text)); }
    std::string text() const override { return qt::toStdString(edit().text()); }
    void setReadOnly(bool readOnly) override { edit().setReadOnly(readOnly); }
    void selectAll() override { edit().selectAll(); }
    int selStart() const override {
        return edit().hasSelectedText() ? edit().selectionStart() : edit().cursorPosition();
    }
    int selLength() const override { return static_cast<int>(edit().selectedText().size()); }
};

}  // namespace

std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<EditWindow>(parent, events);
}

}  // namespace tallymere
