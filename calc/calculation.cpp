/*
 * Trims trailing blanks by shrinking a view, so an all-blank text becomes empty.
 */
#include "calc/calculation.h"

namespace tallymere::calc {

std::string_view shownAnswer(const CalcOutcomeInPlace& outcome) {
    std::string_view text = outcome.text();
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace tallymere::calc
