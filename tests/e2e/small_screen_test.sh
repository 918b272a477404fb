#!/usr/bin/env bash
# The real program on a 320 x 240 screen, smaller than its window: centred as far as it goes,
# which leaves the frame's top-left corner, and with it the title bar, on the screen.
#
#   tests/e2e/small_screen_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_require_tools
X11_SCREEN_SIZE=320x240 x11_start_session

x11_start_program app "$program"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
x11_settle
read -r x y < <(x11_client_place "$win")
read -r left right top bottom < <(x11_frame_extents "$win")
expect_eq "the frame's top-left corner" "0 0" "$((x - left)) $((y - top))"
expect_eq "client size" "570 441" "$(x11_client_size "$win")"

x11_close "$win"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_finish
