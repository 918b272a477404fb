#!/usr/bin/env bash
# The real program on a real X server: its window's title, icon and fixed size, that
# neither resizing nor maximising changes it, that F1 opens the help viewer at
# the calculator's topic (and again right after the help window was closed,
# from the same viewer process), and that closing the window ends the program
# with exit code 0 and ends the viewer.
#
#   tests/e2e/main_window_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_require_tools
x11_start_session

x11_start_program app "$program"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
expect_eq "title" "Tallymere" "$(x11_title "$win")"
expect_eq "client size" "570 441" "$(x11_client_size "$win")"
expect_eq "outer size" "578 468" "$(x11_outer_size "$win")"
# MAINICON: 32 x 32, a red frame, a blue block at the bottom.
expect_eq "title-bar icon" "32x32 #FFFF0000 #FF0000FF" "$(x11_icon "$win")"

x11_resize "$win" 700 560
x11_settle
expect_eq "client size after a resize" "570 441" "$(x11_client_size "$win")"

x11_maximize "$win"
x11_settle
expect_eq "client size after maximising" "570 441" "$(x11_client_size "$win")"
expect_eq "outer size after maximising" "578 468" "$(x11_outer_size "$win")"
[[ "$(x11_window_state "$win")" == *MAXIMIZED* ]] && fail "the window became maximised"

help_title="Tallymere Help: How to use Tallymere"
x11_key "$win" F1
if help="$(x11_wait_window "$help_title" 10)"; then
    pass "F1 opened the help window at topic 20"
    viewer_pid="$(xdotool getwindowpid "$help")"
    x11_close "$help"
    x11_wait_no_window "$help_title" 10 && pass "the help window closed" ||
        fail "the help window did not close"
    kill -0 "$viewer_pid" 2>/dev/null && pass "the viewer runs on, hidden" ||
        fail "the viewer ended when its window closed"
    # F1 right after the close, as a user presses it: the help comes back.
    x11_key "$win" F1
    if again="$(x11_wait_window "$help_title" 10)"; then
        pass "F1 opened the help again"
        expect_eq "viewer process shown again" "$viewer_pid" "$(xdotool getwindowpid "$again")"
    else
        fail "F1 did not open the help again"
    fi
else
    fail "F1 opened no help window at topic 20"
fi

x11_close "$win"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_wait_no_window "Tallymere Help.*" 10 && pass "the help viewer closed with the program" ||
    fail "the help viewer outlived the program"
[[ -n "${viewer_pid:-}" ]] && x11_poll 10 eval '! kill -0 "$viewer_pid" 2>/dev/null' ||
    fail "the help viewer process outlived the program"
x11_finish
