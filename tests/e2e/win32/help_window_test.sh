#!/usr/bin/env bash
# The Windows help window under Wine, as a user meets it: F1 in the calculator opens it at its
# topic in a read-only rich edit control that has the focus and no caret, the text laid out
# from the help file with bullets before the list items; moving through it from the keyboard
# brings no caret either; Escape hides it, and F1 brings it back at the same topic.
#
#   tests/e2e/win32/help_window_test.sh tallymere.exe win_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe" "$(dirname "$program")/tallymere-help.exe"
wine_start_session

title="Tallymere Help: How to use Tallymere"
wine_start_program app "$program"
win="$(x11_wait_window Tallymere 30)" || fail "no window titled Tallymere"
x11_activate "$win" || fail "the window did not take the focus"
x11_key "$win" F1
help="$(x11_wait_window "$title" 20)" || fail "F1 opened no help"
x11_settle

# Windows names the class RICHEDIT50W, Wine RichEdit50W.
text_pattern='^child depth=1 class=[Rr][Ii][Cc][Hh][Ee][Dd][Ii][Tt]50[Ww] '
probed="$(wine_probe "$title")"
expect_eq "the text control has the focus" 1 "$(wine_probe_field "$probed" "$text_pattern" focused)"
expect_eq "no caret in the text" 0 "$(wine_probe_field "$probed" "$text_pattern" caret)"
expect_eq "no window of the viewer holds a caret" "" "$(grep -e 'caret=1' <<<"$probed")"
shown="$(wine_probe_field "$probed" "$text_pattern" text)"
[[ "$shown" == 'How to use Tallymere\r\n'* ]] && pass "the text begins with the topic's title" ||
    fail "the text begins: ${shown:0:80}"
[[ "$shown" == *'\n•\tType whole numbers into the boxes of one calculator.'* ]] &&
    pass "a list item stands behind its bullet" || fail "no bulleted item in: ${shown:0:400}"
[[ "$shown" != *'- Type whole'* && "$shown" != *'.heading'* ]] &&
    pass "the file's marks are not shown" || fail "the file's marks show in the text"

x11_key "$help" Down Down Next ctrl+End shift+Up
expect_eq "no caret after moving through the text" 0 \
    "$(wine_probe_field "$(wine_probe "$title")" "$text_pattern" caret)"

x11_key "$help" Escape
x11_wait_no_window "$title" 10 && pass "Escape hid the help window" || fail "Escape left it open"
x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" F1
x11_wait_window "$title" 20 >/dev/null && pass "F1 brought the help back" ||
    fail "F1 did not bring the help back"

x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "Escape asked nothing"
x11_key "$confirm" y
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_wait_no_window "$title" 10 && pass "the help viewer ended with the program" ||
    fail "the help window outlived the program"
x11_finish
