/*
 * Looks up the fixed English message for a calculation that ended in RuleWarning or InputError,
 * with one switch over the statistic for each. The views returned point into string literals, so
 * they stay valid for the whole run. Changing any character, leading blanks and CR LF included,
 * changes the catalog key, so the entries in po/ must change with it.
 */
#include "engine/messages.h"

// Marks a text for the translation catalogs (po/): the window shows each translated.
#define N_(text) text

namespace tallymere {

std::string_view ruleWarningText(StatKind kind) {
    switch (kind) {
        case StatKind::WL:
            return N_(
                "Mathematical Balk! Enter a positive number\r\n"
                "in at least 1 of the boxes. Please try again.");
        // At-bats equal to hits pass, so 0 and 0 gets the input error for its zero divisor
        // instead.
        case StatKind::BA:
            return N_(
                "   The number of at-bats must be at least\r\n"
                "equal to the number of hits. Please try again.");
        case StatKind::OBA:
            return N_(
                "Plate appearances must be at least equal to\r\n"
                "the number of times reached. Please try again.");
        default:
            return {};
    }
}

std::string_view inputErrorText(StatKind kind) {
    switch (kind) {
        // Also reached with numbers in both boxes: 5 and -5 pass the rule but add up to 0
        // decisions.
        case StatKind::WL:
            return N_(
                "Please enter values for Wins\r\n"
                "and Losses before calculating.");
        case StatKind::BA:
            return N_(
                "Please enter values for At-bats\r\n"
                "and Hits before calculating.");
        case StatKind::OBA:
            return N_(
                "Please enter values for Appearances\r\n"
                "and Times Reached before calculating.");
        case StatKind::SP:
            return N_(
                "Please enter values for At-bats and\r\n"
                "Total Bases before calculating.");
        case StatKind::ERA:
            return N_(
                "Mathematical Balk! Enter values for both\r\n"
                "Innings and Earned Runs. Please try again.");
        case StatKind::SO:
            return N_(
                "Mathematical Balk! Enter values for both\r\n"
                "Innings and Strikeouts. Please try again.");
        case StatKind::BB:
            return N_(
                "Mathematical Balk! Enter values for both\r\n"
                "Innings and Walks. Please try again.");
        case StatKind::H:
            return N_(
                "Mathematical Balk! Enter values for both\r\n"
                "Innings and Hits allowed. Please try again.");
    }
    // With no default above, compilers that check enum switches can report a StatKind left out.
    return {};
}

}  // namespace tallymere
