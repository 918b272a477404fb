#!/usr/bin/env bash
# Proves the Wine harness on the bare Win32 window: a prefix of the test's own is made, the
# program runs under Wine on the session's X server, win_probe.exe reads it from inside Wine
# and xwininfo from outside, the fixed size holds against resizing and maximising, and closing
# the window by its title bar ends the program with exit code 0.
#
#   tests/e2e/win32/wine_harness_test.sh bare_window_win32.exe win_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe"
wine_start_session

wine_start_program bare "$program"
win="$(x11_wait_window "Bare Window" 30)" || { echo "no window titled Bare Window" >&2; exit 1; }
probed="$(wine_probe "Bare Window")" || fail "win_probe found no window titled Bare Window"
expect_eq "class read through Wine" BareWindow "$(wine_probe_field "$probed" '^window' class)"
expect_eq "client size read through Wine" 570,441 "$(wine_probe_field "$probed" '^window' client)"
expect_eq "children" 0 "$(grep -c '^child' <<<"$probed")"
expect_eq "client size" "570 441" "$(x11_client_size "$win")"
expect_eq "outer size" "578 468" "$(x11_outer_size "$win")"
x11_activate "$win" || fail "the window did not take the focus"

x11_resize "$win" 700 560
x11_maximize "$win"
x11_settle
expect_eq "client size after resizing and maximising" "570 441" "$(x11_client_size "$win")"
probed="$(wine_probe "Bare Window")"
expect_eq "client size seen by the program" 570,441 "$(wine_probe_field "$probed" '^window' client)"

x11_close "$win"
x11_wait_exit "$bare" 20
expect_eq "exit code" 0 "$?"
x11_wait_no_window "Bare Window" 5 || fail "the window is still shown"
x11_finish
