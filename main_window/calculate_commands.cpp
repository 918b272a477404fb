// The eight Calculate buttons. They share one flow; what differs between them
// is a row of the command table: which calculators the command clears first,
// what its warning and error dialogs say, and which box takes the focus after
// them.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculate.h"
#include "main_window/form1.h"
#include "main_window/input_groups.h"
#include "platform/application.h"
#include "platform/message_dialog.h"

namespace tallymere {
namespace {

struct CommandRow {
    StatKind kind;
    std::vector<StatKind> cleared;  // the other calculators emptied before calculating
    std::string_view warningText;   // empty: the statistic has no rule to break
    std::string_view errorText;
    TEdit* TForm1::*focusTarget;  // the calculator's first box
};

using enum StatKind;

const std::vector<CommandRow>& commandTable() {
    static const std::vector<CommandRow> table{
        {WL,
         {BA, OBA, SP, ERA, SO, BB, H},
         "Mathematical Balk! Enter a positive number\r\n"
         "in at least 1 of the boxes. Please try again.",
         "Please enter values for Wins\r\n"
         "and Losses before calculating.",
         &TForm1::WinsEdit},
        {BA,
         {WL, OBA, SP, ERA, SO, BB, H},
         "   The number of at-bats must be at least\r\n"
         "equal to the number of hits. Please try again.",
         "Please enter values for At-bats\r\n"
         "and Hits before calculating.",
         &TForm1::BAABEdit},
        {OBA,
         {WL, BA, SP, ERA, SO, BB, H},
         "Plate appearances must be at least equal to\r\n"
         "the number of times reached. Please try again.",
         "Please enter values for Appearances\r\n"
         "and Times Reached before calculating.",
         &TForm1::PAEdit},
        {SP,
         {WL, BA, OBA, ERA, SO, BB, H},
         "",
         "Please enter values for At-bats and\r\n"
         "Total Bases before calculating.",
         &TForm1::SPABEdit},
        {ERA,
         {WL, BA, OBA, SP, SO, BB, H},
         "",
         "Mathematical Balk! Enter values for both\r\n"
         "Innings and Earned Runs. Please try again.",
         &TForm1::ERAFIEdit},
        {SO,
         {WL, BA, OBA, SP, ERA, BB, H},
         "",
         "Mathematical Balk! Enter values for both\r\n"
         "Innings and Strikeouts. Please try again.",
         &TForm1::SOFIEdit},
        {BB,
         {WL, BA, OBA, SP, ERA, SO, H},
         "",
         "Mathematical Balk! Enter values for both\r\n"
         "Innings and Walks. Please try again.",
         &TForm1::BBFIEdit},
        // The hits ratio leaves the winning percentage as it stands.
        {H,
         {BA, OBA, SP, ERA, SO, BB},
         "",
         "Mathematical Balk! Enter values for both\r\n"
         "Innings and Hits allowed. Please try again.",
         &TForm1::HFIEdit},
    };
    return table;
}

const CommandRow& commandRow(StatKind kind) {
    const auto& table = commandTable();
    return *std::find_if(table.begin(), table.end(),
                         [kind](const CommandRow& row) { return row.kind == kind; });
}

// An edit box is emptied; a thirds list goes back to its first item, "0".
void clearControl(TControl* control) {
    if (auto* edit = dynamic_cast<TEdit*>(control))
        edit->setText("");
    else if (auto* list = dynamic_cast<TComboBox*>(control))
        list->setItemIndex(0);
}

void clearGroup(const InputGroup& group) {
    for (const InputGroup::Input& input : group.inputs) clearControl(input.control);
}

std::string inputText(const TControl* control) {
    if (const auto* edit = dynamic_cast<const TEdit*>(control)) return edit->Text();
    if (const auto* list = dynamic_cast<const TComboBox*>(control)) return list->Text();
    return {};
}

void showMessage(std::string_view text, DialogKind kind) {
    constexpr int helpTopic = 20;
    MessageDlg(text, kind, DialogButton::OK | DialogButton::Help, helpTopic, [](int context) {
        if (Application != nullptr) Application->HelpContext(context);
    });
}

void runCommand(TForm1& form, StatKind kind) {
    const CommandRow& row = commandRow(kind);
    const std::vector<InputGroup> groups = inputGroups(form);

    // The groups come in the clearing order, so the boxes are emptied in it too.
    for (const InputGroup& group : groups)
        if (std::find(row.cleared.begin(), row.cleared.end(), group.kind) != row.cleared.end())
            clearGroup(group);

    const InputGroup& own = *std::find_if(groups.begin(), groups.end(),
                                          [kind](const InputGroup& g) { return g.kind == kind; });
    std::vector<std::string> texts;
    for (const InputGroup::Input& input : own.inputs) texts.push_back(inputText(input.control));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const CalcOutcome outcome = Calculate(kind, views);

    TEdit* const firstBox = form.*row.focusTarget;
    switch (outcome.kind) {
        case CalcOutcome::Kind::Answer:
            form.Panel1->setCaption(outcome.text);
            return;
        case CalcOutcome::Kind::RuleWarning:
            if (!row.warningText.empty()) {
                // The warning comes first; the boxes keep what broke the rule.
                showMessage(row.warningText, DialogKind::Warning);
                firstBox->SetFocus();
                return;
            }
            // A statistic without a rule has no warning to give; its input
            // cannot be used, as with any other failure.
            [[fallthrough]];
        case CalcOutcome::Kind::InputError:
            // The boxes are empty, and the first has the focus, while the
            // error dialog is open.
            clearGroup(own);
            firstBox->SetFocus();
            showMessage(row.errorText, DialogKind::Error);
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
