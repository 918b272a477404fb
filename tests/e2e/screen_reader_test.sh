#!/usr/bin/env bash
# What a screen reader says: the real program with Orca running beside it on
# the accessibility bus, Orca's speech read from its debug log (it logs every
# utterance, speech synthesiser or not). A new answer is spoken as it appears,
# with the focus left on the button; an error dialog is spoken as an alert
# with its text; Orca's read-status-bar command (Insert+Enter on the keypad,
# pressed twice) finds the status bar of the window's frame and speaks the
# answer alone; a box captioned by two labels is spoken by both.
#
#   tests/e2e/screen_reader_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"
source "$(dirname "$0")/lib/orca_session.sh"

program="$1"
x11_require_tools
x11_a11y_require_tools
orca_require
x11_start_session
x11_a11y_start
orca_start

# Waits until Orca has said the utterances TEXT... one after the other since line FROM.
expect_spoken_run() {
    local what="$1" from="$2"
    shift 2
    local run
    run="$(printf '%s|' "$@")"
    if x11_poll 15 eval '{ echo; spoken_since "$from"; } | tr "\n" "|" | grep -qF -- "|$run"'; then
        pass "$what: Orca said '${run%|}'"
    else
        fail "$what: Orca did not say '${run%|}'; it said: $(spoken_since "$from" | tr '\n' '|')"
    fi
}

# Waits until Orca has said TEXT (a whole utterance) since line FROM.
expect_spoken() {
    local what="$1" from="$2" text="$3"
    if x11_poll 15 eval 'spoken_since "$from" | grep -qxF -- "$text"'; then
        pass "$what: Orca said '$text'"
    else
        fail "$what: Orca did not say '$text'; it said: $(spoken_since "$from" | tr '\n' '|')"
    fi
}

expect_spoken "start" 1 "Screen reader on."
# In a sanitized build this test does not check for leaks: with a screen reader
# listening to keys, Qt's accessibility bridge holds a copy of each key event
# until the reader answers, and those still held when the program ends are never
# freed (inside libQt6Gui, whose frames name no function). The end-to-end tests
# without the accessibility bus run the program with leak checking on.
[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
# Orca greets before it has finished setting itself up; a window that appears in
# that moment is not announced.
wait_quiet
sleep 1
x11_start_program app "$program"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
expect_spoken "the window" 1 "Tallymere frame."

x11_type "$win" 1
x11_key "$win" Tab
x11_type "$win" 2
x11_key "$win" Tab
from="$(log_end)"
x11_key "$win" space
expect_spoken "a new answer" "$from" ".333333."
expect_eq "focus after the answer" "push button: Winning Percentage: Calculate" \
    "$(x11_a11y_focused "$app" Tallymere)"

from="$(log_end)"
x11_key "$win" Tab Tab Tab space
if error="$(x11_wait_window "Error" 10)"; then
    expect_spoken "the error dialog" "$from" "alert Error."
    # The text is one utterance over two lines of the log.
    # Orca speaks it just after the alert's name, so it is waited for as well.
    x11_poll 15 eval 'sed -n "$from,\$p" "$speech" | grep -qF "SPEECH OUTPUT: '"'"'Please enter values for At-bats"' &&
        pass "the error's text was spoken" || fail "the error's text was not spoken"
    x11_key "$error" Return
    x11_wait_no_window "Error" 10 || fail "the error dialog stayed open"
else
    fail "no error dialog opened"
fi

# The plate appearances box is captioned by two labels, one over the other; both name it.
x11_activate "$win"
wait_quiet
from="$(log_end)"
x11_key "$win" Tab Tab Tab
# The keys reach the program only as Orca lets them through: the focus is read
# once Orca has spoken the box it came to.
expect_spoken "the plate appearances box" "$from" "Plate Appearances text."
expect_eq "focus on the on-base average's first box" "text: Plate Appearances" \
    "$(x11_a11y_focused "$app" Tallymere)"

# Leaving a box with its text selected says nothing of the selection; coming back by Shift+Tab
# (which selects the text) says the box and its selected text once.
x11_type "$win" 12
x11_key "$win" shift+Home
wait_quiet
from="$(log_end)"
x11_key "$win" Tab
expect_spoken "the box after the plate appearances box" "$from" "Reached Base text."
wait_quiet
spoken_since "$from" | grep -qxF "Text unselected." &&
    fail "leaving a box with selected text: Orca said 'Text unselected.'" ||
    pass "leaving a box with selected text: Orca said nothing of the selection"
from="$(log_end)"
x11_key "$win" shift+Tab
expect_spoken_run "back in the plate appearances box" "$from" "Plate Appearances text." \
    "12 selected."
wait_quiet
expect_eq "how often Orca said 'selected' coming back" 1 \
    "$(spoken_since "$from" | grep -c "selected")"
x11_key "$win" BackSpace Tab
wait_quiet

# A thirds list is spoken with its value, and a new value as it is chosen.
wait_quiet
from="$(log_end)"
x11_key "$win" Tab Tab Tab Tab Tab Tab
expect_spoken_run "the earned run average's thirds list" "$from" "1/3 Innings combo box." "0."
wait_quiet
from="$(log_end)"
x11_key "$win" Down
expect_spoken "a new third" "$from" "1."
expect_eq "focus on the thirds list after Down" "combo box: 1/3 Innings" \
    "$(x11_a11y_focused "$app" Tallymere)"

x11_activate "$win"
wait_quiet
from="$(log_end)"
xdotool key --clearmodifiers --delay 80 Insert+KP_Enter Insert+KP_Enter
expect_spoken "the read-status-bar command" "$from" ".333333 statusbar."
wait_quiet
# The bar holds the answer alone: the notice and the Close button beside it in
# the panel are not read after it. (The first press of the two says the title.)
expect_eq "what the read-status-bar command said after the answer" "" \
    "$(spoken_since "$from" | sed -n '/^\.333333 statusbar\.$/,$p' | tail -n +2)"

x11_close "$win"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_finish
