#pragma once

// The keyboard and focus rules every form shares, on top of the keys and focus
// moves its controls' native windows report: the tab cycle in TabOrder
// (descending into panels), entry and exit events (the exit first), popup-menu
// shortcuts from the focused control up through its parents, F1 with the
// nearest help context, Escape and Enter for the cancel and default buttons,
// Enter for the focused button, the arrow keys along a dialog's buttons, the
// buttons' accelerators, and copying. Each form owns one.

#include <functional>
#include <string>
#include <vector>

#include "platform/contract/backend.h"

namespace tallymere {

class TBitBtn;
class TControl;
class TForm;

class FocusRules {
  public:
    explicit FocusRules(TForm& form) : form_(form) {}
    FocusRules(const FocusRules&) = delete;
    FocusRules& operator=(const FocusRules&) = delete;

    // The controls that Tab visits, in order.
    std::vector<TControl*> tabCycle() const;
    // Moves the focus to the next (or previous) control of the tab cycle.
    void selectNext(bool forward);
    // The control whose entry event ran last, also while another window is
    // active; none before the first entry.
    TControl* enteredControl() const { return entered_; }
    // The control of the form that has the keyboard focus, or none.
    TControl* focusedControl() const;
    // The nearest help context from the focused control up to the form; 0 if none.
    int focusedHelpContext() const;
    // The visible, enabled button that Escape or Enter presses, if any.
    TBitBtn* cancelButton() const;
    TBitBtn* defaultButton() const;

    // What F1 asks for the nearest help context, in place of the application's help.
    using HelpHandler = std::function<void(int context)>;
    void setHelpHandler(HelpHandler handler) { helpHandler_ = std::move(handler); }
    // What Ctrl+C and Ctrl+Insert copy while the focus is not in an edit box with selected text.
    void setCopyText(std::function<std::string()> copyText) { copyText_ = std::move(copyText); }

    // A key going down while `focused` (the form itself, or one of its
    // controls) has the focus, before the control sees it. `shift` holds the
    // flags of platform/contract/virtual_keys.h. True when the rules took the key.
    bool keyDown(TControl& focused, int virtualKey, int shift);
    // The focus moved to `control`: AutoSelect, then the exit event of the
    // control entered before and the entry event of this one.
    void focusMovedTo(TControl& control, FocusReason reason);
    // The form is going: no more entry or exit events.
    void stop() { stopped_ = true; }

  private:
    std::vector<TControl*> allControls() const;
    TBitBtn* findButton(const std::function<bool(const TBitBtn&)>& test) const;

    TForm& form_;
    TControl* entered_ = nullptr;
    HelpHandler helpHandler_;
    std::function<std::string()> copyText_;
    bool stopped_ = false;
};

}  // namespace tallymere
