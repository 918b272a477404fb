/*
 * Ties each statistic to the form's controls through one table, which the Calculate commands and
 * the accessibility setup both walk. The rows hold pointers to members of TForm1, not controls, so
 * a control is reached only once a form is supplied. The naming pass reads the captions the form
 * has at that moment, so it has to run after the layout is loaded and again after a language
 * change.
 */
#include "main_window/calculators.h"

#include <algorithm>
#include <string>

#include "system/translation.h"

namespace tallymere {

namespace {

using enum StatKind;
using F = TForm1;

}  // namespace

// The lambda states its return type because std::visit needs one type for both alternatives, and
// an edit box and a combo box meet only in TControl*.
TControl* InputField::control(const TForm1& form) const {
    return std::visit([&form](auto member) -> TControl* { return form.*member; }, field);
}

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// Row order decides the order in which runCommand empties the boxes; the order within a cleared
// list has no effect.
const std::vector<Calculator>& calculators() {
    static const std::vector<Calculator> table{
        {WL,
         &F::Label26,
         {{&F::WinsEdit, {&F::Label2}}, {&F::LossesEdit, {&F::Label3}}},
         &F::WLBtn,
         {BA, OBA, SP, ERA, SO, BB, H}},
        {BA,
         &F::Label27,
         {{&F::BAABEdit, {&F::Label4}}, {&F::BAHitsEdit, {&F::Label5}}},
         &F::BABtn,
         {WL, OBA, SP, ERA, SO, BB, H}},
        {OBA,
         &F::Label28,
         {{&F::PAEdit, {&F::Label6, &F::Label23}}, {&F::RBEdit, {&F::Label7}}},
         &F::OBABtn,
         {WL, BA, SP, ERA, SO, BB, H}},
        {SP,
         &F::Label29,
         {{&F::SPABEdit, {&F::Label8}}, {&F::TBEdit, {&F::Label9}}},
         &F::SPBtn,
         {WL, BA, OBA, ERA, SO, BB, H}},
        {ERA,
         &F::Label30,
         {{&F::ERAFIEdit, {&F::Label10}},
          {&F::ERATcb, {&F::Label18}},
          {&F::ERsEdit, {&F::Label11}}},
         &F::ERABtn,
         {WL, BA, OBA, SP, SO, BB, H}},
        {SO,
         &F::Label31,
         {{&F::SOFIEdit, {&F::Label12}}, {&F::SOTcb, {&F::Label19}}, {&F::SOsEdit, {&F::Label13}}},
         &F::SOBtn,
         {WL, BA, OBA, SP, ERA, BB, H}},
        {BB,
         &F::Label32,
         {{&F::BBFIEdit, {&F::Label14}}, {&F::BBTcb, {&F::Label20}}, {&F::BBsEdit, {&F::Label15}}},
         &F::BBBtn,
         {WL, BA, OBA, SP, ERA, SO, H}},
        // The hits ratio leaves the winning percentage as it stands.
        {H,
         &F::Label33,
         {{&F::HFIEdit, {&F::Label16}}, {&F::HTcb, {&F::Label21}}, {&F::HsEdit, {&F::Label17}}},
         &F::HBtn,
         {BA, OBA, SP, ERA, SO, BB}},
    };
    return table;
}

const Calculator& calculator(StatKind kind) {
    const auto& table = calculators();
    // The result is dereferenced without a test for the end, so each kind passed in must have a
    // row.
    return *std::find_if(table.begin(), table.end(),
                         [kind](const Calculator& row) { return row.kind == kind; });
}

void nameInputsForAssistiveTools(TForm1& form) {
    for (const Calculator& row : calculators()) {
        const std::string& title = (form.*row.title)->Caption();
        for (const InputField& input : row.inputs) {
            // Captions are joined by single spaces, top to bottom: the first OBA box is named from
            // Label6, a space, then Label23.
            std::string name;
            for (TLabel* TForm1::*caption : input.captions) {
                if (!name.empty()) name += ' ';
                name += (form.*caption)->Caption();
                (form.*caption)->setFocusControl(input.control(form));
            }
            input.control(form)->setAccessibleName(name);
            input.control(form)->setAccessibleDescription(title);
        }
        TBitBtn* button = form.*row.button;
        button->setAccessibleName(title + ": " + button->Caption());
    }
    // TRANSLATORS: what a screen reader calls the Close button, without its accelerator.
    form.BitBtn1->setAccessibleName(tr("Close"));
    // The status panel's name is the answer it shows; this says what it is.
    form.Panel1->setAccessibleRole(AccessibleRole::StatusBar);
    // TRANSLATORS: what a screen reader says the status panel is.
    form.Panel1->setAccessibleDescription(tr("Answer"));
}

}  // namespace tallymere
