/*
 * Shows a modal message box and returns the result of the button that closed it. MessageDlg builds
 * a Question, which first chooses the buttons and then, as the peer's event receiver, turns keys
 * and clicks into button presses, help requests or a close. The peer is created with the Question
 * but attached to it only afterwards, and that has to happen before run. An exception from the
 * help handler is held until the dialog is gone and then rethrown to the caller.
 */
#include "platform/message_dialog.h"

#include <array>
#include <exception>
#include <string>

#include "platform/backend.h"
#include "platform/virtual_keys.h"

namespace tallymere {

namespace {

struct ButtonEntry {
    unsigned flag;
    const char* caption;
    const char* name;
    TModalResult result;  // mrNone: the button asks for help and closes nothing
    int accelerator;      // key of the caption's underlined letter, 0 for none
};

// The buttons in the order they stand in the row.
constexpr std::array<ButtonEntry, 4> kButtons{{
    {DialogButton::Yes, "&Yes", "YesButton", mrYes, 'Y'},
    {DialogButton::No, "&No", "NoButton", mrNo, 'N'},
    {DialogButton::OK, "OK", "OKButton", mrOK, 0},
    {DialogButton::Help, "&Help", "HelpButton", mrNone, 'H'},
}};

std::string kindCaption(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return "Warning";
        case DialogKind::Error:
            return "Error";
        case DialogKind::Confirmation:
            return "Confirm";
    }
    // A kind without a case gets an empty caption, while kindIcon falls back to the warning icon.
    return {};
}

MessageDialogContent::Icon kindIcon(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return MessageDialogContent::Icon::Warning;
        case DialogKind::Error:
            return MessageDialogContent::Icon::Error;
        case DialogKind::Confirmation:
            return MessageDialogContent::Icon::Question;
    }
    return MessageDialogContent::Icon::Warning;
}

// One question: the buttons shown, what the keys press, and the help asked for.
class Question final : public MessageDialogEvents {
  public:
    Question(unsigned buttons, int helpContext, const HelpHandler& onHelp)
        : helpContext_(helpContext), onHelp_(onHelp) {
        // A dialog without a closing button could only be left by its title bar.
        if ((buttons & (DialogButton::Yes | DialogButton::No | DialogButton::OK)) == 0)
            buttons |= DialogButton::OK;
        // The row follows the table's order, and an index into shown_ is also the index into
        // content.buttons. Yes, No and Help give 0, 1 and 2, so Enter presses 0 and Escape presses
        // 1.
        for (const ButtonEntry& entry : kButtons)
            if ((buttons & entry.flag) != 0) shown_.push_back(&entry);
        // Needs shown_ filled, since indexOf searches it. OK goes before Yes; with No as the only
        // closing button this is -1 and Enter presses nothing.
        defaultButton_ =
            indexOf((buttons & DialogButton::OK) ? DialogButton::OK : DialogButton::Yes);
        // With Yes as the only closing button this is -1, and Escape presses nothing.
        cancelButton_ = indexOf((buttons & DialogButton::No) ? DialogButton::No : DialogButton::OK);
    }

    void fill(MessageDialogContent& content) const {
        for (const ButtonEntry* entry : shown_)
            content.buttons.push_back({entry->caption, entry->name});
        content.defaultButton = defaultButton_;
    }
    void attach(MessageDialogPeer& peer) { peer_ = &peer; }
    std::exception_ptr helpFailure() const { return helpFailure_; }

    // True means the key was consumed. Enter, Escape and F1 are consumed even when they have
    // nothing to press or no help to show.
    bool keyDown(int virtualKey, int shift) override {
        switch (virtualKey) {
            case vkReturn:
                // A focused button takes Enter itself; this is Enter anywhere else.
                click(defaultButton_);
                return true;
            case vkEscape:
                click(cancelButton_);
                return true;
            case vkF1:
                if (shift == 0) requestHelp();
                return true;
            default:
                break;
        }
        // The accelerators press at once, with or without Alt.
        if ((shift & scCtrl) == 0) {
            for (std::size_t i = 0; i < shown_.size(); ++i) {
                if (shown_[i]->accelerator == virtualKey) {
                    click(static_cast<int>(i));
                    return true;
                }
            }
        }
        return false;
    }

    void buttonClicked(int index) override {
        // An index outside the row makes at() throw std::out_of_range. Help leaves the dialog
        // open.
        const ButtonEntry& entry = *shown_.at(static_cast<std::size_t>(index));
        if (entry.flag == DialogButton::Help)
            requestHelp();
        else
            peer_->close(entry.result);
    }

    // Gives mrCancel whatever buttons are shown, so a caller offering just Yes and No must expect
    // it as well.
    void closeRequested() override { peer_->close(mrCancel); }

  private:
    int indexOf(unsigned flag) const {
        for (std::size_t i = 0; i < shown_.size(); ++i)
            if (shown_[i]->flag == flag) return static_cast<int>(i);
        return -1;
    }

    void click(int index) {
        if (index >= 0) peer_->clickButton(index);
    }

    void requestHelp() {
        if (helpContext_ == 0 || !onHelp_) return;
        // The handler runs inside a call from the peer, so its exception is caught here and the
        // dialog stays open. The first failure is kept, later ones are dropped.
        try {
            onHelp_(helpContext_);
        } catch (...) {
            if (!helpFailure_) helpFailure_ = std::current_exception();
        }
    }

    int helpContext_;
    // A reference, not a copy: the handler has to outlive the Question, as MessageDlg's own
    // parameter does.
    const HelpHandler& onHelp_;
    std::vector<const ButtonEntry*> shown_;
    int defaultButton_ = -1;
    int cancelButton_ = -1;
    // Null until attach; the event methods use it unchecked.
    MessageDialogPeer* peer_ = nullptr;
    std::exception_ptr helpFailure_;
};

}  // namespace

TModalResult MessageDlg(std::string_view text, DialogKind kind, unsigned buttons, int helpContext,
                        const HelpHandler& onHelp, std::string_view caption) {
    Question question(buttons, helpContext, onHelp);
    MessageDialogContent content;
    content.icon = kindIcon(kind);
    content.caption = caption.empty() ? kindCaption(kind) : std::string(caption);
    content.text = text;
    question.fill(content);
    std::unique_ptr<MessageDialogPeer> dialog = createMessageDialogPeer(content, question);
    question.attach(*dialog);
    const TModalResult result = dialog->run();
    // The peer goes before the rethrow, so the box is closed by the time the caller handles the
    // error.
    dialog.reset();
    if (const std::exception_ptr failure = question.helpFailure()) std::rethrow_exception(failure);
    return result;
}

}  // namespace tallymere
