#!/usr/bin/env bash
# The calculator under Wine as a Windows screen reader reads it, through Microsoft Active
# Accessibility (msaa_probe.exe, which walks AccessibleObjectFromWindow and hooks
# SetWinEventHook): every edit box and thirds list named by its caption labels with its
# calculator's name as description; every label a static text with its caption and its place;
# a label found under the mouse; the buttons push buttons, Close with its shortcut Alt+C; the
# answer panel a pane holding a status bar named by the answer without its trailing blanks
# (and nothing else: the notice and Close stand beside it), whose new answer raises a name
# change and a live-region change; the error, confirmation and prediction dialogs
# read as dialogs, each announced as it opens, the two message dialogs as alerts.
#
#   tests/e2e/win32/accessibility_test.sh tallymere.exe msaa_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
msaa_probe="$2"
wine_require_tools
wine_require_programs "$program" "$msaa_probe"
wine_start_session

wine_msaa_exe="$msaa_probe"
field() { sed -n "s/.* $1=\"\\(\\([^\"\\\\]\\|\\\\.\\)*\\)\".*/\\1/p"; }

wine_start_program app "$program"
win="$(x11_wait_window Tallymere 30)" || fail "no window titled Tallymere"
x11_activate "$win" || fail "the window did not take the focus"

events="$x11_session_dir/events.log"
wine_msaa events 120 >"$events" &
x11_poll 20 grep -qx listening "$events" || fail "the event hooks could not be set"

tree="$(wine_msaa tree Tallymere)"
expect_eq "the window's client" 'role=client name="Tallymere"' \
    "$(head -n1 <<<"$tree" | cut -d' ' -f1,2)"
# Every input, in tab order: its role, name and description.
expect_eq "the inputs" "$(
    cat <<'TABLE'
editable_text "Wins" "Winning Percentage"
editable_text "Losses" "Winning Percentage"
editable_text "At Bats" "Batting Average"
editable_text "Hits" "Batting Average"
editable_text "Plate Appearances" "On-Base Average"
editable_text "Reached Base" "On-Base Average"
editable_text "At Bats" "Slugging Percentage"
editable_text "Total Bases" "Slugging Percentage"
editable_text "Full Innings" "Earned Run Average"
combo_box "1/3 Innings" "Earned Run Average"
editable_text "Earned Runs" "Earned Run Average"
editable_text "Full Innings" "Strikeout Ratio"
combo_box "1/3 Innings" "Strikeout Ratio"
editable_text "Strikeouts" "Strikeout Ratio"
editable_text "Full Innings" "Walk Ratio"
combo_box "1/3 Innings" "Walk Ratio"
editable_text "Walks" "Walk Ratio"
editable_text "Full Innings" "Hits Ratio"
combo_box "1/3 Innings" "Hits Ratio"
editable_text "Hits" "Hits Ratio"
TABLE
)" "$(grep -E '^  role=(editable_text|combo_box) ' <<<"$tree" |
    sed 's/^  role=\([a-z_]*\) name=\("[^"]*"\) description=\("[^"]*"\).*/\1 \2 \3/')"
expect_eq "the Calculate buttons" 8 \
    "$(grep -c '^  role=push_button name="[A-Za-z -]*: Calculate" ' <<<"$tree")"
expect_eq "the Close button and its shortcut" 'name="Close" description="" shortcut="Alt+C"' \
    "$(grep -o 'name="Close" description="[^"]*" shortcut="[^"]*"' <<<"$tree")"
# The labels: 32 on the form, the notice on the status panel.
expect_eq "the form's labels" 32 "$(grep -c '^  role=static_text ' <<<"$tree")"
for label in 'name="PLAYERS" description="" shortcut="" rect=12,8,' \
    'name="Wins" description="" shortcut="" rect=20,112,' \
    'name="Appearances" description="" shortcut="" rect=8,268,' \
    'name="Hits Ratio" description="" shortcut="" rect=260,316,'; do
    grep -qF "  role=static_text $label" <<<"$tree" && pass "label ${label%% description*}" ||
        fail "no static text $label"
done
grep -q '^  role=static_text name="Enter the appropriate numbers in the boxes and then select the corresponding \\"Calculate\\" button\.' <<<"$tree" &&
    pass "the instruction" || fail "no instruction"
# The status panel holds the status bar, which holds nothing (a reader reads the status bar and
# all inside it as the answer), and beside it the Close button and the notice.
expect_eq "the status panel and what is on it" "$(
    cat <<'TABLE'
  role=pane name="" description="Answer" shortcut="" rect=0,390,570,51
    role=status_bar name="" description="" shortcut="" rect=0,390,570,51
    role=push_button name="Close" description="" shortcut="Alt+C" rect=468,398,93,33
    role=static_text name="Tallymere 1.0, a baseball statistics calculator" description="" shortcut="" rect=284,406,185,24
TABLE
)" "$(grep -A3 '^  role=pane name="" description="Answer" ' <<<"$tree")"
expect_eq "one status bar in the window" 1 "$(grep -c 'role=status_bar ' <<<"$tree")"
expect_eq "the object under the mouse on the Wins label" 'role=static_text name="Wins"' \
    "$(wine_msaa point Tallymere 30 118 | cut -d' ' -f1,2)"
expect_eq "the object under the mouse on the PITCHERS heading" \
    'role=static_text name="PITCHERS"' "$(wine_msaa point Tallymere 300 20 | cut -d' ' -f1,2)"

# An answer: 1 win, 2 losses.
x11_type "$win" 1
x11_key "$win" Tab
x11_type "$win" 2
x11_key "$win" Tab space
answer=""
for _ in $(seq 20); do
    answer="$(wine_msaa tree Tallymere | grep '^    role=status_bar ' | field name)"
    [[ "$answer" == .333333 ]] && break
    sleep 0.5
done
expect_eq "the status bar's name after the answer, without its trailing blanks" .333333 "$answer"
for event in namechange liveregionchanged; do
    x11_poll 10 grep -qF "event=$event role=status_bar name=\".333333\" description=\"\"" \
        "$events" && pass "the answer raised $event" || fail "no $event for the answer"
done

# The error dialog for empty boxes.
x11_key "$win" Tab Tab Tab space
error="$(x11_wait_window Error 10)" || fail "no error dialog"
for event in dialogstart alert; do
    x11_poll 10 grep -qF "event=$event role=dialog name=\"Error\"" "$events" &&
        pass "the error dialog raised $event" || fail "no $event for the error dialog"
done
dialog="$(wine_msaa tree Error)"
expect_eq "the error dialog's object" 'role=dialog name="Error"' \
    "$(head -n1 <<<"$dialog" | cut -d' ' -f1,2)"
grep -qF '  role=static_text name="Please enter values for At-bats\r\nand Hits before calculating."' \
    <<<"$dialog" && pass "the error text" || fail "no error text in: $dialog"
grep -qF '  role=push_button name="OK"' <<<"$dialog" && pass "the OK button" ||
    fail "no OK button in: $dialog"
x11_key "$error" Return
x11_wait_no_window Error 10 || fail "OK left the error dialog open"

# The prediction dialog: a dialog, not an alert.
x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" shift+alt+p
post="$(x11_wait_window arghh 10)" || fail "Shift+Alt+P opened no prediction dialog"
x11_poll 10 grep -qF 'event=dialogstart role=dialog name="arghh"' "$events" &&
    pass "the prediction dialog raised dialogstart" || fail "no dialogstart for the prediction"
x11_close "$post"
x11_wait_no_window arghh 10 || fail "the prediction dialog stayed open"

x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "Escape asked nothing"
for event in dialogstart alert; do
    x11_poll 10 grep -qF "event=$event role=dialog name=\"Confirm\"" "$events" &&
        pass "the confirmation raised $event" || fail "no $event for the confirmation"
done
grep -qF 'event=alert role=dialog name="arghh"' "$events" && fail "the prediction was an alert"
x11_key "$confirm" y
x11_wait_exit "$app" 20
expect_eq "exit code after Escape and Yes" 0 "$?"
((x11_failures == 0)) || cat "$events" >&2
x11_finish
