#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "engine/stat_kind.h"
#include "main_window/form1.h"

namespace tallymere {

// One input of a calculator: the window's field holding its box (an edit box,
// or a thirds list), and the caption labels over it, top to bottom.
struct InputField {
    std::variant<TEdit * TForm1::*, TComboBox * TForm1::*> field;
    std::vector<TLabel * TForm1::*> captions;

    TControl* control(const TForm1& form) const;
};

// The input controls of one statistic, in tab order.
using InputGroup = std::vector<InputField>;

// One calculator of the window, as one row of its table: the statistic, the
// title over it, its inputs (the first takes the focus after a dialog), its
// Calculate button and the other calculators its command empties first (in the
// table's order). What its dialogs say is the engine's (engine/messages.h).
struct Calculator {
    StatKind kind;
    TLabel* TForm1::*title;
    InputGroup inputs;
    TBitBtn* TForm1::*button;
    std::vector<StatKind> cleared;
};

// The eight calculators in the order of StatKind.
const std::vector<Calculator>& calculators();
const Calculator& calculator(StatKind kind);

// Names every input box and button after its caption and calculator, so that a
// screen reader says "Wins" or "Winning Percentage: Calculate"; makes each
// caption label the caption of its input, which is how a screen reader names a
// list box that says only its value by itself; and makes the status panel the
// window's status bar.
void nameInputsForAssistiveTools(TForm1& form);

}  // namespace tallymere
