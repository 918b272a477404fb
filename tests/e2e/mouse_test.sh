#!/usr/bin/env bash
# The program used with the mouse, as most users use it, on a real X server with openbox: each
# calculator's boxes are clicked and typed into, a pitcher's thirds of an inning chosen by
# clicking its list and then the item in the list that drops down, and each Calculate button
# clicked once, its answer read from the status bar; a Calculate button clicked with empty
# boxes opens the error dialog, whose OK button is clicked; Close is clicked, the confirmation
# answered No by a click, then Close again and Yes, and the program ends with exit code 0.
# Where each control is comes from the accessibility bus, where a screen shows it.
#
#   tests/e2e/mouse_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_a11y_program_session "$program"
x11_poll 10 x11_a11y_focused "$app" Tallymere >/dev/null || fail "the window is not on the bus"

# click_box CALCULATOR NAME TEXT: click the calculator's box named NAME and type TEXT into it.
click_box() {
    local calculator="$1" name="$2"
    x11_a11y_click "$app" Tallymere text "$name" "$calculator" || return 1
    x11_poll 5 eval '[[ "$(x11_a11y_focused "$app" Tallymere)" == "text: $name" ]]' ||
        { fail "$calculator: clicking the box $name did not focus it"; return 1; }
    xdotool type --delay 20 "$3"
}

# choose_thirds CALCULATOR ITEM: click the calculator's thirds list, then the item.
choose_thirds() {
    local calculator="$1" item="$2" list
    list="$(x11_a11y_name "$app" Tallymere "combo box" "$calculator")"
    x11_a11y_click "$app" Tallymere "combo box" "$list" "$calculator" || return 1
    # A user's eye and hand take a moment to reach the item; Qt takes a release of the button
    # in the first moment after the list dropped down for the end of the click that opened it.
    sleep 0.5
    x11_a11y_click "$app" "" "list item" "$item" ||
        { fail "$calculator: no item $item dropped down"; return 1; }
    x11_poll 5 eval '[[ "$(x11_a11y_value "$app" Tallymere "combo box" "$calculator")" == "$item" ]]' ||
        fail "$calculator: clicking $item did not choose it:" \
            "$(x11_a11y_value "$app" Tallymere "combo box" "$calculator")"
}

# Calculator | its boxes' names and texts | thirds (pitchers) | the answer.
while IFS='|' read -r calculator boxes thirds answer; do
    for box in $boxes; do
        name="${box%=*}"
        click_box "$calculator" "${name//_/ }" "${box#*=}"
    done
    [[ -n "$thirds" ]] && choose_thirds "$calculator" "$thirds"
    x11_a11y_click "$app" Tallymere "push button" "$calculator: Calculate" ||
        { fail "no Calculate button of $calculator"; continue; }
    expect_eq "$calculator, clicked, in the status bar" "$answer" \
        "$(x11_a11y_wait_status 10 "$answer" "$app" Tallymere)"
done <<'TABLE'
Winning Percentage|Wins=1 Losses=2||.333333
Batting Average|At_Bats=3000 Hits=1||.000333
On-Base Average|Plate_Appearances=10 Reached_Base=4||.4
Slugging Percentage|At_Bats=2 Total_Bases=3||1.5
Earned Run Average|Full_Innings=2 Earned_Runs=1|2|3.375
Strikeout Ratio|Full_Innings=6 Strikeouts=7|1|9.94736
Walk Ratio|Full_Innings=1 Walks=1|0|9.000
Hits Ratio|Full_Innings=3 Hits=2|0|6.000
TABLE

# A Calculate button clicked with its boxes empty (the last answer emptied them), and the error
# dialog's OK clicked.
x11_a11y_click "$app" Tallymere "push button" "Batting Average: Calculate"
if x11_wait_window "Error" 10 >/dev/null; then
    pass "clicking Calculate with empty boxes opened the error dialog"
    x11_a11y_click "$app" Error "push button" OK || fail "no OK button in the error dialog"
    x11_wait_no_window "Error" 10 && pass "clicking OK closed the error dialog" ||
        fail "the error dialog stayed open after OK was clicked"
else
    fail "no error dialog opened"
fi

# Close, clicked; the confirmation's No, then Close again and Yes.
for answer in No Yes; do
    x11_a11y_click "$app" Tallymere "push button" Close || { fail "no Close button"; break; }
    if x11_wait_window "Confirm" 10 >/dev/null; then
        x11_a11y_click "$app" Confirm "push button" "$answer" ||
            fail "no $answer button in the confirmation"
        x11_wait_no_window "Confirm" 10 || fail "the confirmation stayed open after $answer"
    else
        fail "clicking Close asked nothing"
    fi
    [[ "$answer" == No ]] && { kill -0 "$app" 2>/dev/null && pass "No kept the program running" ||
        fail "No ended the program"; }
done
x11_wait_exit "$app" 20
expect_eq "exit code after Yes" 0 "$?"
x11_finish
