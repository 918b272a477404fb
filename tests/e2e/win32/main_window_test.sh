#!/usr/bin/env bash
# The calculator under Wine, as a user meets it: its title, icon, client size and place on the
# screen; the green form with the first box highlighted; an answer typed with the keyboard and
# shown in the status panel; the error dialog for empty boxes and its OK; F1 opening the help
# viewer; Shift+Alt+P opening the prediction dialog; Escape and Yes ending the program with exit
# code 0; and, run in a regional setting with a decimal comma, the answer with a comma, and with
# a decimal point once the setting is changed back while it runs. Ctrl+C
# and Ctrl+Insert copy the answer, and Ctrl+C in a box with its text selected that text, as the
# clipboard shows them to another program.
#
#   tests/e2e/win32/main_window_test.sh tallymere.exe win_probe.exe clipboard_probe.exe setting_change.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
clipboard_probe_exe="$3"
setting_change_exe="$4"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe" "$clipboard_probe_exe" "$setting_change_exe" \
    "$(dirname "$program")/tallymere-help.exe"
wine_start_session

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
# The status panel is the painted window at the form's bottom left, whose text is its caption.
status_pattern='^child depth=1 class=TallymerePainted id=0 text="[^"]*" rect=0,390,570,51 '
status() { wait_field Tallymere "$status_pattern" text "$1"; }
pixel() { wine_pixel $((origin_x + $1)) $((origin_y + $2)); }

start() {
    wine_start_program app "$program"
    win="$(x11_wait_window Tallymere 30)" || fail "no window titled Tallymere"
    x11_activate "$win" || fail "the window did not take the focus"
    read -r origin_x origin_y < <(wine_client_origin "$win")
}

start
probed="$(wine_probe Tallymere)"
expect_eq "title" Tallymere "$(x11_title "$win")"
# The icon Wine gives the window manager: MAINICON, 32 x 32, a red frame, a blue block at the
# bottom; and none in the dialogs' title bars (every pixel transparent).
expect_eq "title-bar icon" "32x32 #FFFF0000 #FF0000FF" "$(x11_icon "$win")"
expect_eq "client size" 570,441 "$(wine_probe_field "$probed" '^window' client)"
expect_eq "client size on the X server" "570 441" "$(x11_client_size "$win")"
IFS=, read -r left top width height <<<"$(wine_probe_field "$probed" '^window' rect)"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')
expect_eq "centred across" $(((screen_w - width) / 2)) "$left"
expect_eq "centred down" $(((screen_h - height) / 2)) "$top"
expect_eq "status panel at the bottom" "" "$(wine_probe_field "$probed" "$status_pattern" text)"
expect_eq "focus at start on the Wins box" "Edit 8,132,53,24" \
    "$(wine_probe_field "$probed" 'focused=1' class) $(wine_probe_field "$probed" 'focused=1' rect)"
x11_settle
expect_eq "green form" "#008000" "$(pixel 560 20)"
expect_eq "aqua highlight on the focused box" "#00FFFF" "$(pixel 30 143)"

# Wins 1, Tab, losses 2, Tab to the button, Space presses it.
x11_type "$win" 1
x11_key "$win" Tab
x11_type "$win" 2
x11_key "$win" Tab space
expect_eq "winning percentage" ".333333         " "$(status ".333333         ")"

# Copies, read by another program of the prefix; the focus is on the Calculate button.
clipboard() { wine "$clipboard_probe_exe" 2>/dev/null; }
wait_clipboard() {
    local deadline=$((SECONDS + 10)) shown=""
    until shown="$(clipboard)"; [[ "$shown" == "$1" || $SECONDS -ge $deadline ]]; do sleep 0.2; done
    printf '%s' "$shown"
}
x11_key "$win" ctrl+c
expect_eq "Ctrl+C copies the answer" ".333333" "$(wait_clipboard .333333)"
x11_key "$win" shift+Tab shift+Tab ctrl+c
expect_eq "Ctrl+C in the wins box copies its selected text" "1" "$(wait_clipboard 1)"
x11_key "$win" Tab Tab ctrl+Insert
expect_eq "Ctrl+Insert on the button copies the answer" ".333333" "$(wait_clipboard .333333)"

# The batting average's boxes are empty: Tab to its button and press it.
x11_key "$win" Tab Tab Tab space
error="$(x11_wait_window Error 10)" || fail "no error dialog"
expect_eq "error dialog's title-bar icon" "16x16 #00000000 #00000000" "$(x11_icon "$error")"
expect_eq "error text" 'Please enter values for At-bats\r\nand Hits before calculating.' \
    "$(wine_probe_field "$(wine_probe Error)" 'id=101 ' text)"
expect_eq "main window while the dialog is open" 0 "$(wait_field Tallymere '^window' enabled 0)"
# The dialog belongs to the main window: the window manager is told so, and the main window
# brought to the front (a click on its title bar or its taskbar button) brings the dialog with
# it, above it and with the keyboard.
expect_eq "error dialog transient for" "$(printf '0x%x' "$win")" \
    "$(xprop -id "$error" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')"
wmctrl -i -a "$win"
x11_settle
stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',')"
above="$(for id in $stacking; do printf '%d\n' "$id"; done | grep -xE "$win|$error" | tail -n1)"
expect_eq "window on top once the main window is brought to the front" "$error" "$above"
expect_eq "window with the keyboard then" "$error" "$(x11_focused_window)"
x11_key "$error" Return
x11_wait_no_window Error 10 || fail "OK left the error dialog open"
expect_eq "main window after the dialog" 1 "$(wait_field Tallymere '^window' enabled 1)"

x11_key "$win" F1
help="$(x11_wait_window "Tallymere Help: How to use Tallymere" 20)" || fail "F1 opened no help"
pass "F1 opened the help window at its topic"
x11_close "$help"
x11_wait_no_window "Tallymere Help: How to use Tallymere" 10 || fail "the help stayed open"

x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" shift+alt+p
post="$(x11_wait_window arghh 10)" || fail "Shift+Alt+P opened no prediction dialog"
pass "Shift+Alt+P opened the prediction dialog"
x11_close "$post"
x11_wait_no_window arghh 10 || fail "the prediction dialog stayed open"

x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "Escape asked nothing"
expect_eq "confirmation text" '   Do you really want to\r\nclose \"Tallymere\"?' \
    "$(wine_probe_field "$(wine_probe Confirm)" 'id=101 ' text)"
x11_key "$confirm" y
x11_wait_exit "$app" 20
expect_eq "exit code after Escape and Yes" 0 "$?"

# A decimal comma in the user's regional settings.
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1
wineserver --wait
start
x11_type "$win" 1
x11_key "$win" Tab
x11_type "$win" 2
x11_key "$win" Tab space
expect_eq "winning percentage with a decimal comma" ",333333         " \
    "$(status ",333333         ")"

# The separator changed back while the program runs: the next answer has it.
wine "$setting_change_exe" . || fail "the separator could not be changed"
x11_key "$win" space
expect_eq "winning percentage after a live change to a decimal point" ".333333         " \
    "$(status ".333333         ")"
x11_finish
