#include "platform/edit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <limits>

#include "platform/form.h"
#include "platform/load_context.h"
#include "platform/qt_bridge.h"

namespace tallymere {

namespace {

class EditWidget : public QLineEdit {
  public:
    // Made in its holder, the box starts in the font it keeps when it is
    // placed, and Qt lays its text out once rather than again for each change
    // of font. It stays hidden until it gets its parent.
    EditWidget(TEdit& edit, QWidget* holder) : QLineEdit(holder), edit_(edit) {
        hide();
        setMaxLength(std::numeric_limits<int>::max());
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Qt selects on Tab only; the box selects on every entry but a click.
        // The focus coming back with its window to the box that had it is no
        // entry: the box keeps its selection. A program that moved the focus
        // while the window was inactive (just after a dialog closed) enters
        // the box only now, with the window, and that is an entry. The form
        // hears of the move after this event, so it still names the control
        // entered before.
        const Qt::FocusReason reason = event->reason();
        bool entry = reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
        if (reason == Qt::ActiveWindowFocusReason) {
            const TForm* form = parentForm(&edit_);
            entry = form != nullptr && form->enteredControl() != &edit_;
        }
        if (edit_.AutoSelect() && entry) selectAll();
    }

  private:
    TEdit& edit_;
};

QLineEdit& lineEdit(const TEdit& edit) { return *static_cast<QLineEdit*>(edit.widget()); }

}  // namespace

TEdit::TEdit(TComponent* owner) : TControl(owner, new EditWidget(*this, holderWidget(owner))) {
    setColor(clWindow);
}

std::string TEdit::Text() const { return toStdString(lineEdit(*this).text()); }
void TEdit::setText(std::string_view text) { lineEdit(*this).setText(toQString(text)); }
bool TEdit::ReadOnly() const { return lineEdit(*this).isReadOnly(); }
void TEdit::setReadOnly(bool readOnly) { lineEdit(*this).setReadOnly(readOnly); }
int TEdit::SelStart() const {
    const QLineEdit& e = lineEdit(*this);
    return e.hasSelectedText() ? e.selectionStart() : e.cursorPosition();
}
int TEdit::SelLength() const { return static_cast<int>(lineEdit(*this).selectedText().size()); }
void TEdit::SelectAll() { lineEdit(*this).selectAll(); }

void TEdit::colorChanged() {
    if (Loading()) return;
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Base, toQColor(Color()));
    widget()->setPalette(palette);
    TControl::colorChanged();
}

bool TEdit::setProperty(const LayoutProperty& p, LoadContext& context) {
    if (p.name == "Text")
        setText(layoutString(p));
    else if (p.name == "AutoSelect")
        setAutoSelect(layoutBool(p));
    else if (p.name == "ReadOnly")
        setReadOnly(layoutBool(p));
    else if (p.name == "MaxLength") {
        if (layoutInt(p) != 0) layoutBadValue(p, "must be 0 (no limit)");
    } else
        return TControl::setProperty(p, context);
    return true;
}

}  // namespace tallymere
