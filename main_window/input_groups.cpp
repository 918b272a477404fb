/*
 * Lists the calculators as pointers to the controls of one given form, and walks that list to give
 * the controls their accessible names. The list is made anew on each call and owns none of the
 * controls, so they must exist before the call and outlive the result.
 */
#include "main_window/input_groups.h"

#include <string>

namespace tallymere {

std::vector<InputGroup> inputGroups(TForm1& f) {
    // Pointers are read from the form here, once; a field set later does not show in a list
    // already returned.
    return {
        {StatKind::WL, f.Label26, {{f.WinsEdit, {f.Label2}}, {f.LossesEdit, {f.Label3}}}, f.WLBtn},
        {StatKind::BA, f.Label27, {{f.BAABEdit, {f.Label4}}, {f.BAHitsEdit, {f.Label5}}}, f.BABtn},
        {StatKind::OBA,
         f.Label28,
         {{f.PAEdit, {f.Label6, f.Label23}}, {f.RBEdit, {f.Label7}}},
         f.OBABtn},
        {StatKind::SP, f.Label29, {{f.SPABEdit, {f.Label8}}, {f.TBEdit, {f.Label9}}}, f.SPBtn},
        {StatKind::ERA,
         f.Label30,
         {{f.ERAFIEdit, {f.Label10}}, {f.ERATcb, {f.Label18}}, {f.ERsEdit, {f.Label11}}},
         f.ERABtn},
        {StatKind::SO,
         f.Label31,
         {{f.SOFIEdit, {f.Label12}}, {f.SOTcb, {f.Label19}}, {f.SOsEdit, {f.Label13}}},
         f.SOBtn},
        {StatKind::BB,
         f.Label32,
         {{f.BBFIEdit, {f.Label14}}, {f.BBTcb, {f.Label20}}, {f.BBsEdit, {f.Label15}}},
         f.BBBtn},
        {StatKind::H,
         f.Label33,
         {{f.HFIEdit, {f.Label16}}, {f.HTcb, {f.Label21}}, {f.HsEdit, {f.Label17}}},
         f.HBtn},
    };
}

void nameInputsForAssistiveTools(TForm1& form) {
    // The loop keeps the returned list alive until it ends, so the references into it hold.
    for (const InputGroup& group : inputGroups(form)) {
        const std::string& title = group.title->Caption();
        for (const InputGroup::Input& input : group.inputs) {
            std::string name;
            // PAEdit has two captions, Label6 and Label23, which are joined top to bottom with one
            // space.
            for (const TLabel* caption : input.captions) {
                if (!name.empty()) name += ' ';
                name += caption->Caption();
            }
            input.control->setAccessibleName(name);
            input.control->setAccessibleDescription(title);
        }
        group.button->setAccessibleName(title + ": " + group.button->Caption());
    }
    // This button belongs to no group, so the loop above does not reach it.
    form.BitBtn1->setAccessibleName("Close");
    // The status panel's name is the answer it shows; this says what it is.
    form.Panel1->setAccessibleDescription("Answer");
}

}  // namespace tallymere
