#!/usr/bin/env bash
# One session with the real program on a real X server, as a user would have
# it: type wins and losses, Tab to the button, press Space and read the answer
# in the status bar; press a calculator's button with its boxes empty, read
# the error dialog and close it with Enter; press Escape, read the confirmation
# and answer Yes; the program ends with exit code 0. What the windows show is
# read through the accessibility bus, as a screen reader reads it: the window
# a frame with a status bar that holds the answer alone, every text a named
# label, the thirds lists named by their caption labels, and the answer and
# the dialogs told as they appear.
#
#   tests/e2e/user_session_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_a11y_program_session "$program"

# Prints the program's accessible objects when an expectation about them fails.
expect_shown() {
    local what="$1" expected="$2" actual="$3"
    expect_eq "$what" "$expected" "$actual"
    [[ "$expected" == "$actual" ]] || x11_a11y_dump "$app" >&2
}

focused="$(x11_poll 10 x11_a11y_focused "$app" Tallymere >/dev/null; x11_a11y_focused "$app" Tallymere)"
expect_shown "focus at start" "text: Wins" "$focused"

objects="$(x11_a11y_dump "$app")"
expect_shown "objects that say nothing (fillers, nameless labels)" "" \
    "$(grep -E "^ *(filler: |label: '' )" <<<"$objects")"
expect_shown "the window's role" "frame: 'Tallymere' ''" "$(grep -m1 -o "frame: .*" <<<"$objects")"
expect_shown "a heading" "PLAYERS" "$(grep -o "label: 'PLAYERS'" <<<"$objects" | cut -d"'" -f2)"
# The status panel holds the status bar, which holds the answer alone (a
# reader reads out all that is inside it), and beside it the notice and the
# Close button, each where a reader finds it.
expect_shown "the status panel, the objects inside it" \
    "status bar: '' ''|label: 'Tallymere 1.0, a baseball statistics calculator' ''|push button: 'Close' ''|" \
    "$(awk -v panel="panel: '' 'Answer'" '
        { match($0, /^ */); depth = RLENGTH; line = substr($0, depth + 1) }
        inside && depth <= top { inside = 0 }
        inside { printf "%s%s|", substr("                    ", 1, depth - top - 2), line }
        line == panel { inside = 1; top = depth }' <<<"$objects")"
for calculator in "Earned Run Average" "Strikeout Ratio" "Walk Ratio" "Hits Ratio"; do
    expect_shown "the thirds list of the $calculator named by its label" "1/3 Innings" \
        "$(x11_a11y_labels "$app" Tallymere "combo box" "$calculator")"
done
# Captioned by two labels, "Plate" over "Appearances": named by both, in reading order, and
# labelled by neither alone, which a screen reader would read in place of the name.
expect_shown "the plate appearances box" "text: 'Plate Appearances' 'On-Base Average'" \
    "$(grep -o "text: 'Plate.*" <<<"$objects")"
expect_shown "the status bar before any answer" "" "$(x11_a11y_status "$app" Tallymere)"

presented="$x11_session_dir/presented.log"
x11_a11y_listen "$app" 60 "$presented" || fail "the accessibility events could not be heard"

x11_type "$win" 1
x11_key "$win" Tab
x11_type "$win" 2
x11_key "$win" Tab
expect_shown "focus after two Tabs" "push button: Winning Percentage: Calculate" \
    "$(x11_a11y_focused "$app" Tallymere)"
x11_key "$win" space
answer="$(x11_a11y_wait_status 10 ".333333" "$app" Tallymere)"
expect_shown "answer for 1 win and 2 losses, read from the status bar" ".333333" "$answer"
x11_poll 10 grep -qx "notification: .333333" "$presented" &&
    pass "the answer was told as it appeared" ||
    fail "the answer was not told: $(cat "$presented")"

# The batting average's boxes are empty: Tab to its button and press it.
x11_key "$win" Tab Tab Tab
expect_shown "focus on the batting average's button" "push button: Batting Average: Calculate" \
    "$(x11_a11y_focused "$app" Tallymere)"
x11_key "$win" space
if error="$(x11_wait_window "Error" 10)"; then
    pass "the error dialog opened"
    x11_poll 10 grep -qx "alert: Error" "$presented" && pass "the error was told as an alert" ||
        fail "the error was not told: $(cat "$presented")"
    expect_shown "error text" $'Please enter values for At-bats\nand Hits before calculating.' \
        "$(x11_a11y_name "$app" Error label)"
    x11_key "$error" Return
    x11_wait_no_window "Error" 10 && pass "Enter closed the error dialog" ||
        fail "the error dialog stayed open"
    expect_shown "focus after the error" "text: At Bats" "$(x11_a11y_focused "$app" Tallymere)"
    expect_shown "answer after the error" ".333333" "$(x11_a11y_status "$app" Tallymere)"
else
    fail "no error dialog opened"
fi

x11_key "$win" Escape
if confirm="$(x11_wait_window "Confirm" 10)"; then
    pass "Escape asked for confirmation"
    expect_shown "confirmation text" $'   Do you really want to\nclose "Tallymere"?' \
        "$(x11_a11y_name "$app" Confirm label)"
    x11_key "$confirm" y
else
    fail "Escape asked nothing"
fi

x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_finish
