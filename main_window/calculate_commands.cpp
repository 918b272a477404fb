// The eight Calculate buttons. They share one flow; what differs between them
// is their calculator's row of the table (main_window/calculators.h): which
// calculators the command clears first and which box takes the focus after a
// dialog; what the dialogs say is the engine's (engine/messages.h).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculate.h"
#include "engine/messages.h"
#include "main_window/calculators.h"
#include "main_window/form1.h"
#include "platform/model/application.h"
#include "platform/model/message_dialog.h"
#include "system/translation.h"

namespace tallymere {
namespace {

// An edit box is emptied; a thirds list goes back to its first item, "0".
void clearControl(TControl* control) {
    if (auto* edit = dynamic_cast<TEdit*>(control))
        edit->setText("");
    else if (auto* list = dynamic_cast<TComboBox*>(control))
        list->setItemIndex(0);
}

void clearGroup(const TForm1& form, const InputGroup& group) {
    for (const InputField& input : group) clearControl(input.control(form));
}

std::string inputText(const TControl* control) {
    if (const auto* edit = dynamic_cast<const TEdit*>(control)) return edit->Text();
    if (const auto* list = dynamic_cast<const TComboBox*>(control)) return list->Text();
    return {};
}

// The engine's texts are English; the dialog shows them in the user's language.
void showMessage(std::string_view text, DialogKind kind) {
    constexpr int helpTopic = 20;
    MessageDlg(translate(text), kind, DialogButton::OK | DialogButton::Help, helpTopic,
               [](int context) {
                   if (Application != nullptr) Application->HelpContext(context);
               });
}

void runCommand(TForm1& form, StatKind kind) {
    const Calculator& own = calculator(kind);

    // The table comes in the clearing order, so the boxes are emptied in it too.
    for (const Calculator& other : calculators())
        if (std::find(own.cleared.begin(), own.cleared.end(), other.kind) != own.cleared.end())
            clearGroup(form, other.inputs);

    std::vector<std::string> texts;
    for (const InputField& input : own.inputs) texts.push_back(inputText(input.control(form)));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const CalcOutcome outcome = Calculate(kind, views, form.calcOptions());

    TControl* const firstBox = own.inputs.front().control(form);
    switch (outcome.kind) {
        case CalcOutcome::Kind::Answer:
            form.Panel1->setCaption(outcome.text);
            return;
        case CalcOutcome::Kind::RuleWarning:
            if (!ruleWarningText(kind).empty()) {
                // The warning comes first; the boxes keep what broke the rule.
                showMessage(ruleWarningText(kind), DialogKind::Warning);
                firstBox->SetFocus();
                return;
            }
            // A statistic without a rule has no warning to give; its input
            // cannot be used, as with any other failure.
            [[fallthrough]];
        case CalcOutcome::Kind::InputError:
            // The boxes are empty, and the first has the focus, while the
            // error dialog is open.
            clearGroup(form, own.inputs);
            firstBox->SetFocus();
            showMessage(inputErrorText(kind), DialogKind::Error);
            return;
    }
}

}  // namespace

void TForm1::WLBtnClick(TObject*) { runCommand(*this, StatKind::WL); }
void TForm1::BABtnClick(TObject*) { runCommand(*this, StatKind::BA); }
void TForm1::OBABtnClick(TObject*) { runCommand(*this, StatKind::OBA); }
void TForm1::SPBtnClick(TObject*) { runCommand(*this, StatKind::SP); }
void TForm1::ERABtnClick(TObject*) { runCommand(*this, StatKind::ERA); }
void TForm1::SOBtnClick(TObject*) { runCommand(*this, StatKind::SO); }
void TForm1::BBBtnClick(TObject*) { runCommand(*this, StatKind::BB); }
void TForm1::HBtnClick(TObject*) { runCommand(*this, StatKind::H); }

}  // namespace tallymere
