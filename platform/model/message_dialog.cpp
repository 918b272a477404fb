// The message dialog is a form like any other: the kind's icon beside a label
// with the text, over one centred row of buttons, laid out here and run by
// ShowModal, its keys handled by the form's rules.
#include "platform/model/message_dialog.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <utility>

#include "platform/contract/backend.h"
#include "platform/model/bit_btn.h"
#include "platform/model/form.h"
#include "platform/model/guarded_call.h"
#include "platform/model/label.h"
#include "platform/model/screen.h"
#include "system/translation.h"

namespace tallymere {

namespace {

// Pixels around the whole, between icon and text, between text and buttons,
// and between two buttons; the size of a button.
constexpr int kMargin = 16;
constexpr int kIconTextGap = 14;
constexpr int kTextButtonGap = 16;
constexpr int kButtonGap = 6;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// On a narrow screen (a phone) a button is as high as a finger needs.
constexpr int kFingerButtonHeight = 44;
// The numbers tools that read windows find icon and text by; the buttons are
// numbered from 1, left to right.
constexpr int kIconId = 100;
constexpr int kTextId = 101;

struct ButtonEntry {
    unsigned flag;
    const char* caption;
    const char* name;
    TModalResult result;  // mrNone: the button asks for help and closes nothing
};

// The buttons in the order they stand in the row.
constexpr std::array<ButtonEntry, 4> kButtons{{
    {DialogButton::Yes, N_("&Yes"), "YesButton", mrYes},
    {DialogButton::No, N_("&No"), "NoButton", mrNo},
    {DialogButton::OK, N_("OK"), "OKButton", mrOK},
    {DialogButton::Help, N_("&Help"), "HelpButton", mrNone},
}};

std::string kindCaption(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return tr("Warning");
        case DialogKind::Error:
            return tr("Error");
        case DialogKind::Confirmation:
            return tr("Confirm");
    }
    return {};
}

SystemIcon kindIcon(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return SystemIcon::Warning;
        case DialogKind::Error:
            return SystemIcon::Error;
        case DialogKind::Confirmation:
            return SystemIcon::Question;
    }
    return SystemIcon::Warning;
}

// The kind's picture, painted inside the dialog's window.
class MessageIcon final : public TControl {
  public:
    MessageIcon(TComponent* owner, Image image) : TControl(owner), image_(std::move(image)) {
        setParentColor(true);
    }

    const Image& image() const { return image_; }
    bool isWindowed() const override { return false; }

  protected:
    void paint(Canvas& canvas) override {
        canvas.fillRect(0, 0, canvas.width(), canvas.height(), shownColor());
        canvas.drawImage(0, 0, image_);
    }
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override {
        return createPaintedPeer(*parent, peerEvents(), true);
    }

  private:
    Image image_;
};

// One question: the form, its controls, and the help asked for while it is open.
class Question {
  public:
    Question(unsigned buttons, int helpContext, const HelpHandler& onHelp)
        : helpContext_(helpContext), onHelp_(onHelp) {
        // A dialog without a closing button could only be left by its title bar.
        if ((buttons & (DialogButton::Yes | DialogButton::No | DialogButton::OK)) == 0)
            buttons |= DialogButton::OK;
        buttons_ = buttons;
    }

    void build(std::string_view text, DialogKind kind, std::string_view caption) {
        form_.setName("MessageDialog");
        form_.setBorderStyle(TFormBorderStyle::bsDialog);
        form_.setPosition(TPosition::poScreenCenter);
        form_.setCaption(caption.empty() ? kindCaption(kind) : std::string(caption));
        form_.setAccessibleRole(AccessibleRole::Alert);
        form_.setHelpContext(helpContext_);
        form_.setHelpHandler([this](int context) { requestHelp(context); });

        auto* icon = new MessageIcon(&form_, native::systemIcon(kindIcon(kind)));
        icon->setName("MessageIcon");
        icon->setControlId(kIconId);
        icon->setParent(&form_);
        const int iconWidth = icon->image().width;
        const int iconHeight = icon->image().height;

        // The text is shown as passed: its line breaks break lines, its blanks
        // and "&" stay. It takes the width it needs in the face really used,
        // up to what the screen leaves, and breaks at blanks beyond that.
        auto* label = new TLabel(&form_);
        label->setName("MessageText");
        label->setControlId(kTextId);
        label->setOwnWindow(true);
        label->setParent(&form_);
        label->setCaption(std::string(text));
        label->setAccessibleName(text);
        const int widest =
            screenWidth() - form_.frameWidth() - 2 * kMargin - iconWidth - kIconTextGap;
        if (label->Width() > widest && widest > 0) {
            label->setWidth(widest);
            label->setWordWrap(true);
        }

        std::vector<const ButtonEntry*> shown;
        for (const ButtonEntry& entry : kButtons)
            if ((buttons_ & entry.flag) != 0) shown.push_back(&entry);
        const int count = static_cast<int>(shown.size());
        const int buttonHeight =
            screenClass() == ScreenClass::narrow ? kFingerButtonHeight : kButtonHeight;
        const int rowWidth = count * kButtonWidth + std::max(0, count - 1) * kButtonGap;
        const int messageWidth = iconWidth + kIconTextGap + label->Width();
        const int messageHeight = std::max(iconHeight, label->Height());
        const int clientWidth = 2 * kMargin + std::max(messageWidth, rowWidth);
        const int clientHeight =
            std::min(2 * kMargin + messageHeight + kTextButtonGap + buttonHeight,
                     std::max(0, screenHeight() - form_.frameHeight()));
        form_.setClientWidth(clientWidth);
        form_.setClientHeight(clientHeight);
        icon->setBounds(kMargin, kMargin, iconWidth, iconHeight);
        label->setLeft(kMargin + iconWidth + kIconTextGap);
        label->setTop(kMargin + (messageHeight - label->Height()) / 2);

        int left = (clientWidth - rowWidth) / 2;
        const int top = kMargin + messageHeight + kTextButtonGap;
        const unsigned defaultFlag =
            (buttons_ & DialogButton::OK) != 0 ? DialogButton::OK : DialogButton::Yes;
        const unsigned cancelFlag =
            (buttons_ & DialogButton::No) != 0 ? DialogButton::No : DialogButton::OK;
        for (int i = 0; i < count; ++i) {
            const ButtonEntry& entry = *shown[static_cast<std::size_t>(i)];
            auto* button = new TBitBtn(&form_);
            button->setName(entry.name);
            button->setControlId(i + 1);
            button->setParent(&form_);
            button->setCaption(tr(entry.caption));
            button->setBounds(left, top, kButtonWidth, buttonHeight);
            button->setModalResult(entry.result);
            button->setDefault(entry.flag == defaultFlag);
            button->setCancel(entry.flag == cancelFlag);
            if (entry.flag == DialogButton::Help)
                button->setOnClick([this](TObject*) { requestHelp(helpContext_); });
            // The default button has the focus when the dialog opens.
            if (entry.flag == defaultFlag) form_.setActiveControl(button);
            left += kButtonWidth + kButtonGap;
        }
    }

    TModalResult run() { return form_.ShowModal(); }
    std::exception_ptr helpFailure() const { return helpFailure_; }

  private:
    void requestHelp(int context) {
        if (context == 0 || !onHelp_) return;
        struct Request {
            const HelpHandler& onHelp;
            int context;
        } request{onHelp_, context};
        const auto ask = [](void* r) {
            auto& request = *static_cast<Request*>(r);
            request.onHelp(request.context);
        };
        CaughtError failure;
        if (!tallymere_guarded_call(ask, &request, &failure) && !helpFailure_)
            helpFailure_ = failure.error;
    }

    unsigned buttons_ = 0;
    int helpContext_;
    const HelpHandler& onHelp_;
    std::exception_ptr helpFailure_;
    TForm form_{nullptr};  // last: its controls' handlers use the fields above
};

}  // namespace

TModalResult MessageDlg(std::string_view text, DialogKind kind, unsigned buttons, int helpContext,
                        const HelpHandler& onHelp, std::string_view caption) {
    std::exception_ptr failure;
    TModalResult result = mrCancel;
    {
        Question question(buttons, helpContext, onHelp);
        question.build(text, kind, caption);
        result = question.run();
        failure = question.helpFailure();
    }  // the window is gone before the caller goes on
    if (failure) std::rethrow_exception(failure);
    return result;
}

}  // namespace tallymere
