#!/usr/bin/env bash
# The calculator under Wine on a 320 x 240 screen, smaller than its window: centred as far as it
# goes, which leaves the window's top-left corner, and with it the title bar, on the screen.
#
#   tests/e2e/win32/small_screen_test.sh tallymere.exe win_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe"
X11_SCREEN_SIZE=320x240 wine_start_session

wine_start_program app "$program"
win="$(x11_wait_window Tallymere 30)" || { echo "no window titled Tallymere" >&2; exit 1; }
probed="$(wine_probe Tallymere)"
IFS=, read -r left top width height <<<"$(wine_probe_field "$probed" '^window' rect)"
# At 0,0 as placed, or a pixel or two further in where the window manager keeps it.
((left >= 0 && left <= 2 && top >= 0 && top <= 2)) &&
    pass "the window's top-left corner on the screen: $left,$top" ||
    fail "the window's top-left corner off the screen, or not in its corner: $left,$top"
expect_eq "client size" 570,441 "$(wine_probe_field "$probed" '^window' client)"

x11_activate "$win" || fail "the window did not take the focus"
x11_key "$win" Escape
if confirm="$(x11_wait_window Confirm 10)"; then
    x11_key "$confirm" y
else
    fail "Escape asked nothing"
fi
x11_wait_exit "$app" 20
expect_eq "exit code after Escape and Yes" 0 "$?"
x11_finish
