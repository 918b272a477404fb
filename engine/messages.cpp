/*
 * Chooses the fixed message for a statistic, with one switch for broken rules and one for unusable
 * input. Both functions return views of string literals, which last as long as the program, so
 * callers need not copy or free them.
 */
#include "engine/messages.h"

namespace tallymere {

std::string_view ruleWarningText(StatKind kind) {
    switch (kind) {
        case StatKind::WL:
            return "Mathematical Balk! Enter a positive number\r\n"
                   "in at least 1 of the boxes. Please try again.";
        case StatKind::BA:
            // The three leading blanks are part of the text and reach the caller.
            return "   The number of at-bats must be at least\r\n"
                   "equal to the number of hits. Please try again.";
        case StatKind::OBA:
            return "Plate appearances must be at least equal to\r\n"
                   "the number of times reached. Please try again.";
        // Kinds not named above get an empty view, so a statistic that gains a rule needs its own
        // case here.
        default:
            return {};
    }
}

std::string_view inputErrorText(StatKind kind) {
    switch (kind) {
        case StatKind::WL:
            return "Please enter values for Wins\r\n"
                   "and Losses before calculating.";
        case StatKind::BA:
            return "Please enter values for At-bats\r\n"
                   "and Hits before calculating.";
        case StatKind::OBA:
            return "Please enter values for Appearances\r\n"
                   "and Times Reached before calculating.";
        case StatKind::SP:
            return "Please enter values for At-bats and\r\n"
                   "Total Bases before calculating.";
        case StatKind::ERA:
            return "Mathematical Balk! Enter values for both\r\n"
                   "Innings and Earned Runs. Please try again.";
        case StatKind::SO:
            return "Mathematical Balk! Enter values for both\r\n"
                   "Innings and Strikeouts. Please try again.";
        case StatKind::BB:
            return "Mathematical Balk! Enter values for both\r\n"
                   "Innings and Walks. Please try again.";
        case StatKind::H:
            return "Mathematical Balk! Enter values for both\r\n"
                   "Innings and Hits allowed. Please try again.";
    }
    // With no default in the switch, a compiler can warn about an unhandled enumerator; a value
    // outside the cases ends here with an empty view.
    return {};
}

}  // namespace tallymere
