#!/usr/bin/env bash
# Proves the end-to-end harness itself on the bare window program: the server
# and window manager start, a window is found by its title, sizes are read
# with and without the frame, the window manager refuses to resize or maximise
# a fixed-size window, and closing it ends the program with exit code 0.
#
#   tests/e2e/harness_test.sh build/bench/startup/bare_window
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_require_tools
x11_start_session

x11_start_program bare "$program"
win="$(x11_wait_window "Bare Window")" || { echo "no window titled Bare Window" >&2; exit 1; }
expect_eq "title" "Bare Window" "$(x11_title "$win")"
expect_eq "client size" "570 441" "$(x11_client_size "$win")"
expect_eq "outer size" "578 468" "$(x11_outer_size "$win")"
x11_activate "$win" || fail "the window did not take the focus"

x11_resize "$win" 700 560
x11_maximize "$win"
x11_settle
expect_eq "client size after resizing and maximising" "570 441" "$(x11_client_size "$win")"

x11_close "$win"
x11_wait_exit "$bare" 20
expect_eq "exit code" 0 "$?"
x11_wait_no_window "Bare Window" 5 || fail "the window is still shown"
x11_finish
