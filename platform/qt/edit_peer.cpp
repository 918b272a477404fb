// The edit box's native window: our own line edit, which has no length limit
// and stays quick with megabytes of text, reporting the focus coming in.
#include "platform/qt/line_edit_widget.h"
#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class EditWidget : public qt::FocusReporting<qt::LineEditWidget> {
  public:
    explicit EditWidget(ControlEvents& events) : FocusReporting(events) {}
};

class EditWindow final : public qt::QtChildPeer<EditPeer> {
  public:
    EditWindow(WindowPeer& parent, ControlEvents& events)
        : QtChildPeer(new EditWidget(events), parent, events) {}

    qt::LineEditWidget& edit() const { return *static_cast<qt::LineEditWidget*>(widget()); }

    void setColor(TColor color) override { qt::setRoleColor(*widget(), QPalette::Base, color); }
    void setText(std::string_view text) override { edit().setText(qt::toQString(text)); }
    std::string text() const override { return qt::toStdString(edit().text()); }
    void setReadOnly(bool readOnly) override { edit().setReadOnly(readOnly); }
    void selectAll() override { edit().selectAll(); }
    int selStart() const override {
        return edit().hasSelectedText() ? edit().selectionStart() : edit().cursorPosition();
    }
    int selLength() const override { return edit().selectionLength(); }
};

}  // namespace

std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<EditWindow>(parent, events);
}

}  // namespace tallymere
