#pragma once

class QComboBox;

namespace tallymere::qt {

// Shows `box`, a list box without an edit box, to screen readers as a combo
// box whose value is its current item's text, and tells them of each new
// current item while the box has the focus.
void makeListAccessible(QComboBox& box);

// To be called when `box` gains or loses its edit box: an editable combo box
// is shown as Qt shows it.
void listEditableChanged(QComboBox& box);

}  // namespace tallymere::qt
