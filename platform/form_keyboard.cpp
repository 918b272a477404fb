// The keyboard and focus rules every form shares: the tab cycle, entry and
// exit events, F1, Escape, Enter, accelerators and popup-menu shortcuts.

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/combo_box.h"
#include "platform/form.h"
#include "platform/form_widget.h"
#include "platform/menus.h"

namespace tallymere {

namespace {

// The key code of a Qt key, as shortcuts and accelerators count keys; 0 for
// keys that have none.
int virtualKeyOf(int key) {
    // Qt gives letter and digit keys their upper-case ASCII codes, so A is 0x41 whether or not
    // Shift is held, and keyDown can compare the result with 'A' to 'Z' and '0' to '9'.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // F1 becomes 0x70, the value keyDown tests for help, and F5 becomes 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own. Both give 0x09, and Shift travels separately
        // in the modifier bits.
        case Qt::Key_Backtab:
            return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        default:
            return 0;
    }
}

// Hands key presses to the form before the focused control sees them, and
// focus moves to the form they happen in. Installed once, on the Qt application.
}  // namespace

class FormKeyFilter : public QObject {
  public:
    static void install() {
        static FormKeyFilter* filter = nullptr;
        // A call made before the Qt application exists leaves the pointer null, so a later call
        // can still install the filter.
        if (filter == nullptr && qApp != nullptr) {
            filter = new FormKeyFilter;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
            // Passing the filter as context ends the connection when the filter is destroyed along
            // with qApp, its parent.
            QObject::connect(qApp, &QApplication::focusChanged, filter, [](QWidget*, QWidget* now) {
                // There is no new widget when the focus leaves the application. The form keeps its
                // focused_, so coming back to the same control raises no events.
                if (now == nullptr) return;
                if (auto* formWidget = dynamic_cast<FormWidget*>(now->window()))
                    formWidget->form().focusMoved(now);
            });
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // Qt offers an unhandled key to each parent in turn; act only once, for
        // the widget that has the focus.
        auto* widget = qobject_cast<QWidget*>(watched);
        // A filter on the application also sees events sent to objects that are not widgets, such
        // as native windows; the cast turns those into null.
        if (widget == nullptr || widget != QApplication::focusWidget()) return false;
        auto* formWidget = dynamic_cast<FormWidget*>(widget->window());
        if (formWidget == nullptr) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int virtualKey = virtualKeyOf(key->key());
        if (virtualKey == 0) return false;
        int shift = 0;
        if (key->modifiers() & Qt::ShiftModifier) shift |= scShift;
        if (key->modifiers() & Qt::ControlModifier) shift |= scCtrl;
        if (key->modifiers() & Qt::AltModifier) shift |= scAlt;
        // True stops the event here, so the focused control never receives the key; false lets Qt
        // deliver it as usual.
        return formWidget->form().keyDown(virtualKey, shift);
    }
};

void installFormKeyFilter() { FormKeyFilter::install(); }

// Walks the controls depth first, each parent ahead of its children. With an edit box at TabOrder
// 0 and a panel at 1 that cannot take the focus but holds two buttons, the cycle is edit box,
// first button, second button. The form itself is not in it.
std::vector<TControl*> TForm::tabCycle() const {
    std::vector<TControl*> cycle;
    const std::function<void(const TControl&)> visit = [&](const TControl& parent) {
        std::vector<TControl*> children;
        for (TControl* c : parent.Controls())
            if (c->isWindowed()) children.push_back(c);
        // The sort is stable, so siblings with equal TabOrder keep their order in Controls().
        std::stable_sort(
            children.begin(), children.end(),
            [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
        for (TControl* c : children) {
            if (c->canFocus()) cycle.push_back(c);
            // A container that cannot take the focus is still searched, but a hidden or disabled
            // one drops out with everything inside it.
            if (c->Visible() && c->Enabled()) visit(*c);
        }
    };
    visit(*this);
    return cycle;
}

void TForm::selectNext(bool forward) {
    const auto cycle = tabCycle();
    if (cycle.empty()) return;
    TControl* current = controlOf(QApplication::focusWidget());
    const auto it = std::find(cycle.begin(), cycle.end(), current);
    std::size_t index;
    // The focus may be nowhere, or on something outside the cycle; moving forward then starts at
    // the first control and moving back at the last.
    if (it == cycle.end()) {
        index = forward ? 0 : cycle.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(it - cycle.begin());
        // The index is unsigned, so the size is added before 1 is taken off: going back from 0 in
        // a cycle of 3 gives (0 + 3 - 1) % 3 = 2.
        index = forward ? (at + 1) % cycle.size() : (at + cycle.size() - 1) % cycle.size();
    }
    // OnExit and OnEnter are not raised here; the focus change reaches focusMoved through the
    // application's focusChanged signal.
    cycle[index]->widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// A context of 0 means none of its own, so the search goes outward from the focused control and
// the nearest nonzero context wins.
int TForm::focusedHelpContext() const {
    const TControl* start = controlOf(QApplication::focusWidget());
    if (start == nullptr) start = this;
    for (const TControl* c = start; c != nullptr; c = c->Parent())
        if (c->HelpContext() != 0) return c->HelpContext();
    return 0;
}

void TForm::focusMoved(QWidget* now) {
    if (destroying_) return;
    TControl* control = controlOf(now);
    // The form taking the focus itself, or getting it back on the control that
    // had it when another window was active, is no move between controls.
    if (control == nullptr || control == this || control == focused_) return;
    TControl* previous = focused_;
    // Updated before either handler runs, because a handler that moves the focus re-enters this
    // method and must find the new control recorded.
    focused_ = control;
    if (previous != nullptr) dispatchEvent(previous->OnExit(), previous);
    dispatchEvent(control->OnEnter(), control);
}

// Returns the first button that passes the test and is usable. A hidden or disabled match does not
// end the search, so a later button can still be found.
TBitBtn* TForm::findButton(const std::function<bool(const TBitBtn&)>& test) const {
    std::vector<TControl*> all;
    allControls(const_cast<TForm*>(this), all);
    for (TControl* c : all) {
        auto* button = dynamic_cast<TBitBtn*>(c);
        if (button == nullptr || !test(*button)) continue;
        bool usable = true;
        // Each parent below the form counts as well: a visible button on a hidden panel must not
        // be clicked by a key.
        for (const TControl* p = button; p != nullptr && p != this; p = p->Parent())
            usable = usable && p->Visible() && p->Enabled();
        if (usable) return button;
    }
    return nullptr;
}

TBitBtn* TForm::cancelButton() const {
    return findButton([](const TBitBtn& b) { return b.Cancel(); });
}

TBitBtn* TForm::defaultButton() const {
    return findButton([](const TBitBtn& b) { return b.Default(); });
}

// The order of the checks sets the precedence: a menu shortcut on F1, Escape or Enter wins over
// the form's own use of that key. True means the key is used up.
bool TForm::keyDown(int virtualKey, int shift) {
    TControl* focused = controlOf(QApplication::focusWidget());
    if (focused == nullptr) focused = this;

    // The menu nearest the focus is asked first. An item that is disabled or hidden does not use
    // up the key, and the search goes on through the parents.
    for (TControl* c = focused; c != nullptr; c = c->Parent()) {
        if (c->PopupMenu() == nullptr) continue;
        TMenuItem* item = c->PopupMenu()->findShortCut(virtualKey | shift);
        if (item != nullptr && item->Enabled() && item->Visible()) {
            item->Click();
            return true;
        }
    }

    const bool onButton = dynamic_cast<TBitBtn*>(focused) != nullptr;
    if (virtualKey == 0x70 && shift == 0) {  // F1
        if (const int context = focusedHelpContext(); context != 0 && Application != nullptr)
            Application->HelpContext(context);
        // Plain F1 is used up even when no help context was found.
        return true;
    }
    if (virtualKey == 0x1B && shift == 0) {  // Escape
        // While the list is open, Escape belongs to the combo box and must not click the cancel
        // button.
        if (auto* box = dynamic_cast<TComboBox*>(focused); box != nullptr && box->DroppedDown())
            return false;
        if (TBitBtn* button = cancelButton()) {
            button->Click();
            return true;
        }
        return false;
    }
    // With the focus on a button, Enter falls through to the final false and reaches that button
    // instead of the default one.
    if (virtualKey == 0x0D && shift == 0 && !onButton) {  // Enter
        if (TBitBtn* button = defaultButton()) {
            button->Click();
            return true;
        }
        return false;
    }
    // Accelerators: with Alt from anywhere; the letter alone where typing it
    // means nothing, on a button.
    const bool letter =
        (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
    // Ctrl is ruled out because Windows reports AltGr as Ctrl+Alt, and characters typed with it
    // must not click buttons.
    const bool withAlt = (shift & scAlt) != 0 && (shift & scCtrl) == 0;
    // Shift is allowed, so both s and Shift+S arrive as 0x53 and match an accelerator of 'S'.
    const bool alone = (shift & (scAlt | scCtrl)) == 0 && onButton;
    if (letter && (withAlt || alone)) {
        if (TBitBtn* button = findButton(
                [virtualKey](const TBitBtn& b) { return b.accelerator() == virtualKey; })) {
            button->Click();
            return true;
        }
    }
    return false;
}

}  // namespace tallymere
