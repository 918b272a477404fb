#!/usr/bin/env bash
# The Win32 building blocks in a running program under Wine, as a user meets them: the form's
# colours, painted labels and glyphs on screen; the focus and its highlight moved by Tab; a
# message dialog opened by a button, its texts and button order as win_probe.exe reads them, its
# Help button closing nothing, Escape closing it; the close confirmation answered No and Yes;
# and the title bar's close box ending the program at once.
#
#   tests/e2e/win32/blocks_test.sh win32_blocks_demo.exe win_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe"
wine_start_session

title="Building Blocks"
# Polls the probe until the line matching PATTERN has FIELD = EXPECTED; prints what it read last.
wait_field() {
    local window="$1" pattern="$2" field="$3" expected="$4" shown="" deadline=$((SECONDS + 10))
    while :; do
        shown="$(wine_probe_field "$(wine_probe "$window" 5 2>/dev/null)" "$pattern" "$field")"
        [[ "$shown" == "$expected" || $SECONDS -ge $deadline ]] && break
        sleep 0.2
    done
    printf '%s' "$shown"
}
pixel() { wine_pixel $((origin_x + $1)) $((origin_y + $2)); }
count() { wine_count_color "$1" $((origin_x + $2)) $((origin_y + $3)) "$4" "$5"; }

wine_start_program demo "$program"
win="$(x11_wait_window "$title" 30)" || { echo "no window titled $title" >&2; exit 1; }
x11_activate "$win" || fail "the window did not take the focus"
expect_eq "focus at start" 1 "$(wait_field "$title" 'id=10 ' focused 1)"
read -r origin_x origin_y < <(wine_client_origin "$win")

expect_eq "form background" "#008000" "$(pixel 300 220)"
expect_eq "focused edit box" "#00FFFF" "$(pixel 30 144)"
(($(count "#FFFFFF" 12 8 155 37) > 50)) || fail "no white heading painted"
(($(count "#FFFF00" 68 40 427 49) > 50)) || fail "no yellow instruction text painted"
(($(count "#000080" 468 257 93 33) > 20)) || fail "no navy glyph or caption on the Close button"
expect_eq "olive (transparent) pixels on the Close button" 0 "$(count "#808000" 468 257 93 33)"
expect_eq "panel caption" ".500" "$(wait_field "$title" TallymerePainted text .500)"
expect_eq "Close button caption" "&Close" "$(wait_field "$title" 'id=13 ' text '&Close')"

x11_key "$win" Tab
expect_eq "focus after Tab" 1 "$(wait_field "$title" 'id=11 ' focused 1)"
x11_settle
expect_eq "edit box after the focus left" "#FFFFFF" "$(pixel 30 144)"

# Space presses the focused Calculate button, which opens the warning.
x11_key "$win" space
dialog="$(x11_wait_window Warning 10)" || fail "no warning dialog"
probed="$(wine_probe Warning)"
expect_eq "dialog text" 'The number of losses\r\n   may not be negative.' \
    "$(wine_probe_field "$probed" 'id=101 ' text)"
expect_eq "button row, left to right" "&Yes OK &Help" \
    "$(grep '^child.*class=Button' <<<"$probed" | sort -t= -k6 -n |
        sed -n 's/.* text="\([^"]*\)".*/\1/p' | paste -sd' ')"
expect_eq "focused dialog button" OK "$(wine_probe_field "$probed" 'focused=1' text)"
expect_eq "main window while the dialog is open" 0 "$(wait_field "$title" '^window' enabled 0)"

x11_key "$dialog" h
expect_eq "panel after Help" "help 20" "$(wait_field "$title" TallymerePainted text 'help 20')"
x11_wait_window Warning 1 >/dev/null || fail "Help closed the dialog"
x11_key "$dialog" Escape
x11_wait_no_window Warning 5 || fail "Escape left the warning open"
expect_eq "panel after Escape" "result 1" "$(wait_field "$title" TallymerePainted text 'result 1')"
expect_eq "main window after the dialog" 1 "$(wait_field "$title" '^window' enabled 1)"

# Escape in the form asks before closing; No keeps the program, Yes (Enter) ends it.
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "no confirmation"
expect_eq "confirmation text" '   Do you really want to\r\nclose \"Building Blocks\"?' \
    "$(wine_probe_field "$(wine_probe Confirm)" 'id=101 ' text)"
x11_key "$confirm" n
x11_wait_no_window Confirm 5 || fail "No left the confirmation open"
kill -0 "$demo" 2>/dev/null || fail "No ended the program"
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "no second confirmation"
x11_key "$confirm" Return
x11_wait_exit "$demo" 20
expect_eq "exit code after Yes" 0 "$?"

wine_start_program demo "$program"
win="$(x11_wait_window "$title" 30)" || fail "no window at the second start"
x11_close "$win"
x11_wait_exit "$demo" 20
expect_eq "exit code after the close box" 0 "$?"
x11_find_window Confirm >/dev/null && fail "the close box asked for confirmation"
x11_finish
