#pragma once

namespace tallymere::qt {

// Makes assistive technologies see every LineEditWidget as an editable text
// with its name, description, text, caret and selection. Safe to call often;
// the first call installs the factory.
void installLineEditAccessibility();

}  // namespace tallymere::qt
