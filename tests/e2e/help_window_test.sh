#!/usr/bin/env bash
# The help window as a screen reader finds it: F1 in the program opens it; it is a frame named
# by its title that holds the text (no filler between), its text has the focus and a caret at the start, and Down,
# Page Down and Ctrl+End move the caret through the text a line at a time, so that the reader
# reads each line it comes to; Escape hides the window.
#
#   tests/e2e/help_window_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_a11y_program_session "$program"
title="Tallymere Help: How to use Tallymere"
x11_key "$win" F1
help="$(x11_wait_window "$title" 10)" || fail "F1 opened no help window"
viewer="$(xdotool getwindowpid "$help")"

caret() { x11_a11y_caret "$viewer" "$title"; }
expect_read() {
    local what="$1" expected="$2" actual="$3"
    expect_eq "$what" "$expected" "$actual"
    [[ "$expected" == "$actual" ]] || x11_a11y_dump "$viewer" >&2
}

x11_poll 10 x11_a11y_caret "$viewer" "$title" >/dev/null
objects="$(x11_a11y_dump "$viewer")"
expect_read "the window's role" "frame: '$title' ''" "$(grep -m1 -o "frame: .*" <<<"$objects")"
expect_read "what the frame holds (the text, not a filler)" "text: '' ''" \
    "$(grep -A1 "frame: " <<<"$objects" | sed -n '2s/^ *//p')"
expect_read "the caret at the start" "text 0: How to use Tallymere" "$(caret)"

x11_key "$help" Down
line="$(caret)"
[[ "$line" =~ ^text\ [1-9][0-9]*:\ Tallymere\ works\ out\ eight\ baseball\ statistics ]] &&
    pass "Down moved the caret to the first line of the text" ||
    fail "after Down the reader reads: $line"
x11_key "$help" Next
paged="$(caret)"
[[ "${paged#text }" != "${line#text }" && "$paged" =~ ^text\ [0-9]+:\ .+ ]] &&
    pass "Page Down moved the caret on: ${paged#text }" ||
    fail "after Page Down the reader reads: $paged"
x11_key "$help" ctrl+End
last="$(tail -n1 <<<"$(grep -v '^\s*$' "$(dirname "$0")/../../help/BBHELP.HLP")")"
end="$(caret)"
[[ "$end" =~ ^text\ [0-9]+:\ .+ && "$last" == *"${end#*: }"* ]] &&
    pass "Ctrl+End moved the caret to the last line" ||
    fail "after Ctrl+End the reader reads: $end (the file ends: $last)"

x11_key "$help" Escape
x11_wait_no_window "$title" 10 && pass "Escape hid the help window" ||
    fail "the help window stayed after Escape"
x11_close "$win"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_finish
