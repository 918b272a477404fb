#pragma once

#include <vector>

#include "engine/stat_kind.h"
#include "main_window/form1.h"

namespace tallymere {

// One calculator of the window: its title, its input controls in tab order
// (each with the caption labels over it) and its Calculate button.
struct InputGroup {
    struct Input {
        TControl* control;
        std::vector<TLabel*> captions;  // top to bottom
    };
    StatKind kind;
    TLabel* title;
    std::vector<Input> inputs;
    TBitBtn* button;
};

// The eight calculators in the order of StatKind.
std::vector<InputGroup> inputGroups(TForm1& form);

// Names every input box and button after its caption and calculator, so that a
// screen reader says "Wins" or "Winning Percentage: Calculate".
void nameInputsForAssistiveTools(TForm1& form);

}  // namespace tallymere
