#!/usr/bin/env bash
# The message dialogs' texts under Wine are shown whole: for the error of empty boxes and the
# close confirmation, the window of the text (control 101) is at least as large as the text
# needs in the face Wine gives for the layer's font, and the dialog holds it.
#
#   tests/e2e/win32/dialog_text_test.sh tallymere.exe win_probe.exe text_fit_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
fit_probe_exe="$3"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe" "$fit_probe_exe"
wine_start_session

# Checks the dialog titled TITLE: its text fits its window, which fits in the dialog.
check_text() {
    local what="$1" title="$2" fit needed shown probed text_rect client
    fit="$(wine "$fit_probe_exe" "$title" 101 2>/dev/null | tr -d '\r')" ||
        fail "$what: no text window in the dialog"
    needed="$(sed -n 's/^needed=\([0-9]*\),\([0-9]*\) .*/\1 \2/p' <<<"$fit")"
    shown="$(sed -n 's/.* shown=\([0-9]*\),\([0-9]*\)$/\1 \2/p' <<<"$fit")"
    read -r needed_w needed_h <<<"$needed"
    read -r shown_w shown_h <<<"$shown"
    ((needed_w > 0)) || fail "$what: nothing measured ($fit)"
    ((shown_w >= needed_w && shown_h >= needed_h)) &&
        pass "$what: the text's window ($shown_w x $shown_h) holds the text ($needed_w x $needed_h)" ||
        fail "$what: the text needs $needed_w x $needed_h, its window is $shown_w x $shown_h"
    probed="$(wine_probe "$title")"
    text_rect="$(wine_probe_field "$probed" 'id=101 ' rect)"
    client="$(wine_probe_field "$probed" '^window' client)"
    IFS=, read -r left _ width _ <<<"$text_rect"
    IFS=, read -r client_w _ <<<"$client"
    ((left + width <= client_w)) && pass "$what: the dialog holds the text's window" ||
        fail "$what: the text's window ends at $((left + width)), the dialog at $client_w"
}

wine_start_program app "$program"
win="$(x11_wait_window Tallymere 30)" || fail "no main window"

# The batting average's boxes are empty: Tab to its button and press it.
x11_key "$win" Tab Tab Tab Tab Tab space
error="$(x11_wait_window Error 10)" || fail "no error dialog"
check_text "error dialog" Error
x11_key "$error" Return
x11_wait_no_window Error 10 || fail "Enter left the error dialog open"

x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "Escape asked nothing"
check_text "close confirmation" Confirm
x11_key "$confirm" y
x11_wait_exit "$app" 20
x11_finish
