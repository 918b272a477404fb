#pragma once

#include <string_view>

#include "platform/model/layout_reader.h"

namespace tallymere {

// Puts a stored layout, as read, into the current language (system/translation.h) before a
// form is built from it: every Caption and Hint translated under the form's and component's
// names as context ("Form1.Label5"; the form's own caption under "Form1"), then the language's
// adjustments laid over it where the program has them ("layouts/Form1.ja.adjust"). A variant of
// the layout for another screen (variant "narrow" for "Form1.narrow.layout") takes, after
// those, the language's adjustments of that variant where there are any
// ("layouts/Form1.narrow.ja.adjust"): a place the language's own adjustments give is a place
// in the desktop layout.
void translateLayout(LayoutObject& root, std::string_view variant = {});

// Lays the properties of an adjustment over a layout. The adjustment is written as a layout of
// the same form (`object Form1: TForm1`) whose objects, at any depth, name components of the
// layout with their class and give only the properties that change, say a label's Width or
// a line break's Height; a property the layout does not give is added. An unknown component, a
// wrong class and a text (Caption, Hint), which belongs in the catalogs, raise LayoutError
// with the adjustment's line.
void adjustLayout(LayoutObject& root, const LayoutObject& adjustment);

}  // namespace tallymere
