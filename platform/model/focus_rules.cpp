/*
 * Decides where the keyboard focus goes in one form and which keys the form takes before the
 * focused control sees them. The rules walk the tree of controls afresh on each call, so changes
 * of visibility, order or parent need no bookkeeping. The state kept between calls is entered_,
 * the last control entered: focusMovedTo compares against it to tell a real entry from a focus
 * that merely returns. In keyDown the first rule that matches wins, so the order of its blocks is
 * part of the behaviour.
 */
#include "platform/model/focus_rules.h"

#include <algorithm>

#include "platform/model/application.h"
#include "platform/contract/backend.h"
#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/menus.h"
#include "platform/contract/virtual_keys.h"

namespace tallymere {

// Lists a parent before its children and the children in the order of Controls(). Hidden and
// disabled controls are included, so callers must test for those themselves.
std::vector<TControl*> FocusRules::allControls() const {
    std::vector<TControl*> all;
    const std::function<void(const TControl&)> visit = [&](const TControl& parent) {
        for (TControl* c : parent.Controls()) {
            all.push_back(c);
            visit(*c);
        }
    };
    visit(form_);
    return all;
}

TControl* FocusRules::focusedControl() const {
    for (TControl* c : allControls())
        if (c->Focused()) return c;
    return nullptr;
}

std::vector<TControl*> FocusRules::tabCycle() const {
    std::vector<TControl*> cycle;
    const std::function<void(const TControl&)> visit = [&](const TControl& parent) {
        std::vector<TControl*> children;
        for (TControl* c : parent.Controls())
            if (c->isWindowed()) children.push_back(c);
        // The sort is stable so that siblings with equal TabOrder keep their order in Controls().
        std::stable_sort(
            children.begin(), children.end(),
            [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
        for (TControl* c : children) {
            if (c->canFocus()) cycle.push_back(c);
            // A panel that cannot take the focus itself is still searched, while a hidden or
            // disabled one takes its whole subtree out of the cycle.
            if (c->Visible() && c->Enabled()) visit(*c);
        }
    };
    visit(form_);
    return cycle;
}

void FocusRules::selectNext(bool forward) {
    const auto cycle = tabCycle();
    if (cycle.empty()) return;
    // When nothing has the focus, or the focused control is outside the cycle, Tab starts at the
    // first control and Shift+Tab at the last.
    const auto it = std::find(cycle.begin(), cycle.end(), focusedControl());
    std::size_t index;
    if (it == cycle.end()) {
        index = forward ? 0 : cycle.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(it - cycle.begin());
        // The size is added before the subtraction because the index is unsigned: going back from
        // 0 in a cycle of 3 gives (0 + 3 - 1) % 3 = 2.
        index = forward ? (at + 1) % cycle.size() : (at + cycle.size() - 1) % cycle.size();
    }
    if (cycle[index]->HandleAllocated()) cycle[index]->peer()->setFocus(FocusReason::Keyboard);
}

int FocusRules::focusedHelpContext() const {
    const TControl* start = focusedControl();
    if (start == nullptr) start = &form_;
    for (const TControl* c = start; c != nullptr; c = c->Parent())
        if (c->HelpContext() != 0) return c->HelpContext();
    return 0;
}

void FocusRules::focusMovedTo(TControl& control, FocusReason reason) {
    if (stopped_ || &control == &form_) return;
    // A click selects nothing. The focus coming back with its window to the
    // control that had it is no entry either; a program that moved the focus
    // while the window was inactive (just after a dialog closed) enters the
    // control only now, with the window, and that is an entry.
    bool entry = reason != FocusReason::Mouse;
    if (reason == FocusReason::Activation) entry = &control != entered_;
    control.focusEntered(entry);
    if (&control == entered_) return;
    TControl* previous = entered_;
    // Set before the handlers run, so an OnExit or OnEnter handler that asks for the entered
    // control, or moves the focus again, already finds the new one.
    entered_ = &control;
    if (previous != nullptr) dispatchEvent(previous->OnExit(), previous);
    dispatchEvent(control.OnEnter(), &control);
}

TBitBtn* FocusRules::findButton(const std::function<bool(const TBitBtn&)>& test) const {
    for (TControl* c : allControls()) {
        auto* button = dynamic_cast<TBitBtn*>(c);
        if (button == nullptr || !test(*button)) continue;
        bool usable = true;
        // The walk stops below the form, so a button is found by its own state and that of its
        // panels even while the form is hidden.
        for (const TControl* p = button; p != nullptr && p != &form_; p = p->Parent())
            usable = usable && p->Visible() && p->Enabled();
        if (usable) return button;
    }
    return nullptr;
}

TBitBtn* FocusRules::cancelButton() const {
    return findButton([](const TBitBtn& b) { return b.Cancel(); });
}

TBitBtn* FocusRules::defaultButton() const {
    return findButton([](const TBitBtn& b) { return b.Default(); });
}

bool FocusRules::keyDown(TControl& focused, int virtualKey, int shift) {
    for (TControl* c = &focused; c != nullptr; c = c->Parent()) {
        if (c->PopupMenu() == nullptr) continue;
        TMenuItem* item = c->PopupMenu()->findShortCut(virtualKey | shift);
        if (item != nullptr && item->Enabled() && item->Visible()) {
            item->Click();
            return true;
        }
    }

    // A key sent before the focus moved on is for the control that has it now.
    TControl* const now = focusedControl();
    TControl& target = now != nullptr ? *now : focused;

    const bool copyKey = (virtualKey == 'C' || virtualKey == vkInsert) && shift == scCtrl;
    // With text selected in an edit box the key falls through all the rules below and returns
    // false, leaving the copying to the box. Otherwise the key is taken even when there is nothing
    // to copy, and the clipboard then keeps its content.
    if (copyKey && copyText_) {
        const auto* edit = dynamic_cast<const TEdit*>(&target);
        if (edit == nullptr || edit->SelLength() == 0) {
            if (const std::string text = copyText_(); !text.empty()) native::setClipboardText(text);
            return true;
        }
    }

    auto* const button = dynamic_cast<TBitBtn*>(&target);
    const bool onButton = button != nullptr;
    if (virtualKey == vkTab && (shift & (scCtrl | scAlt)) == 0) {
        selectNext((shift & scShift) == 0);
        return true;
    }
    if (virtualKey == vkF1 && shift == 0) {
        const int context = focusedHelpContext();
        if (context != 0 && helpHandler_)
            helpHandler_(context);
        else if (context != 0 && Application != nullptr)
            Application->HelpContext(context);
        // F1 counts as handled even when no control up to the form has a help context.
        return true;
    }
    // Enter presses the focused button, as Space does.
    if (virtualKey == vkReturn && shift == 0 && onButton) {
        button->Click();
        return true;
    }
    // In a dialog the arrow keys go round its buttons.
    if (onButton && shift == 0 && form_.BorderStyle() == TFormBorderStyle::bsDialog) {
        if (virtualKey == vkLeft || virtualKey == vkUp || virtualKey == vkRight ||
            virtualKey == vkDown) {
            selectNext(virtualKey == vkRight || virtualKey == vkDown);
            return true;
        }
    }
    if (virtualKey == vkEscape && shift == 0) {
        // An open list needs Escape for itself, so it must be tested before the cancel button,
        // which would otherwise be pressed.
        if (auto* box = dynamic_cast<TComboBox*>(&focused); box != nullptr && box->DroppedDown())
            return false;
        if (TBitBtn* button = cancelButton()) {
            button->Click();
            return true;
        }
        return false;
    }
    if (virtualKey == vkReturn && shift == 0 && !onButton) {
        if (TBitBtn* button = defaultButton()) {
            button->Click();
            return true;
        }
        return false;
    }
    // Accelerators: with Alt from anywhere; the letter alone where typing it
    // means nothing, on a button.
    const bool withAlt = (shift & scAlt) != 0 && (shift & scCtrl) == 0;
    const bool alone = (shift & (scAlt | scCtrl)) == 0 && onButton;
    // With Ctrl and Alt together neither case holds, so such a combination presses no button.
    if (isAcceleratorKey(virtualKey) && (withAlt || alone)) {
        if (TBitBtn* button = findButton(
                [virtualKey](const TBitBtn& b) { return b.accelerator() == virtualKey; })) {
            button->Click();
            return true;
        }
    }
    return false;
}

}  // namespace tallymere
