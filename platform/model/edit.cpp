/*
 * Keeps the text and flags of an edit box in the object and mirrors them into a native box while
 * one exists. Setters store the value first and then pass it on, so a box made later starts from
 * the same state through pushState. Text and the selection are asked of the live box, because the
 * user can change them there.
 */
#include "platform/model/edit.h"

#include "platform/model/component_class.h"

namespace tallymere {

TEdit::TEdit(TComponent* owner) : TControl(owner) { setColor(clWindow); }

std::unique_ptr<WindowPeer> TEdit::createPeer(WindowPeer* parent) {
    return createEditPeer(*parent, peerEvents());
}

void TEdit::pushState() {
    TControl::pushState();
    editPeer()->setText(text_);
    editPeer()->setReadOnly(readOnly_);
}

// Takes over what the user typed: until this runs, text_ holds only the last text that was set or
// pushed, and Text falls back on it when no native box exists.
void TEdit::keepLiveState() { text_ = editPeer()->text(); }

std::string TEdit::Text() const { return HandleAllocated() ? editPeer()->text() : text_; }

void TEdit::setText(std::string_view text) {
    text_ = text;
    if (HandleAllocated()) editPeer()->setText(text_);
}

void TEdit::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (HandleAllocated()) editPeer()->setReadOnly(readOnly_);
}

int TEdit::SelStart() const { return HandleAllocated() ? editPeer()->selStart() : 0; }
int TEdit::SelLength() const { return HandleAllocated() ? editPeer()->selLength() : 0; }

void TEdit::SelectAll() {
    if (HandleAllocated()) editPeer()->selectAll();
}

void TEdit::focusEntered(bool entry) {
    if (autoSelect_ && entry) SelectAll();
}

const ComponentClass& TEdit::componentClass() {
    static const ComponentClass table =
        ClassTable<TEdit>("TEdit", &TControl::componentClass())
            .property("Text", &TEdit::Text, &TEdit::setText)
            .property("AutoSelect", &TEdit::AutoSelect, &TEdit::setAutoSelect)
            .property("ReadOnly", &TEdit::ReadOnly, &TEdit::setReadOnly)
            .custom("MaxLength",
                    [](TEdit&, const LayoutProperty& p) {
                        if (layoutInt(p) != 0) layoutBadValue(p, "must be 0 (no limit)");
                    })
            .creatable();
    return table;
}

}  // namespace tallymere
