#!/usr/bin/env bash
# The real program's windows as the window manager sees them, under openbox
# with our frame theme or with the settings and theme openbox comes with: the
# main window, a message dialog and the prediction dialog are centred by the
# frames openbox really draws; the dialogs are dialogs (their type, no
# minimise or maximise in their hints, transient for the main window); and
# iconifying a dialog while it is open leaves it and the main window on
# screen, since with neither visible nothing would be left to click.
#
#   tests/e2e/window_manager_test.sh build/app/tallymere [stock]
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
theme="${2:-}"
x11_require_tools
x11_start_session "$theme"

x11_start_program app "$program"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
x11_settle
echo "frame extents (left, right, top, bottom): $(x11_frame_extents "$win")"
expect_eq "the main window's distance from the centre" "0 0" "$(x11_off_centre "$win")"
main_id="$(printf '0x%x' "$win")"

# The _MOTIF_WM_HINTS functions and decorations that offer to minimise or maximise.
motif_min_max() {
    local flags functions decorations
    IFS=', ' read -r flags functions decorations _ < <(xprop -id "$1" _MOTIF_WM_HINTS |
        sed -n 's/.* = //p')
    local offered=""
    (((flags & 1) && (functions & (1 | 8 | 16)))) && offered+="functions "
    (((flags & 2) && (decorations & (1 | 32 | 64)))) && offered+="decorations"
    echo "${offered:-none}"
}

# A checksum of what the window shows, once two looks in a row agree (it has painted).
dialog_pixels() {
    local last="" now
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        now="$(import -window "$1" rgb:- 2>/dev/null | md5sum)"
        [[ "$now" == "$last" ]] && break
        last="$now"
        sleep 0.2
    done
    echo "$now"
}

# One dialog, open over the main window: what the window manager is told of
# it, its place, and that iconifying it leaves windows on screen.
check_dialog() {
    local what="$1" dialog="$2"
    x11_settle
    expect_eq "$what: distance from the centre" "0 0" "$(x11_off_centre "$dialog")"
    expect_eq "$what: window type" "_NET_WM_WINDOW_TYPE_DIALOG" \
        "$(xprop -id "$dialog" _NET_WM_WINDOW_TYPE | sed -n 's/.* = \([A-Z_]*\).*/\1/p')"
    expect_eq "$what: minimise or maximise offered" "none" "$(motif_min_max "$dialog")"
    # No icon in a dialog's title bar: its icon has every pixel transparent.
    expect_eq "$what: title-bar icon" "16x16 #00000000 #00000000" "$(x11_icon "$dialog")"
    expect_eq "$what: transient for" "$main_id" \
        "$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')"
    if [[ "$what" == "error dialog" ]]; then
        # Its default button shows the focus and the default frame as the dialog opens, as it
        # does once Tab and Shift+Tab have brought the focus back to it.
        local opened again
        opened="$(dialog_pixels "$dialog")"
        x11_key "$dialog" Tab shift+Tab
        x11_settle
        again="$(dialog_pixels "$dialog")"
        expect_eq "$what: its pixels as it opens are those after Tab and Shift+Tab" \
            "$again" "$opened"
    fi
    xdotool windowminimize "$dialog"
    x11_settle
    if x11_poll 5 x11_viewable "$dialog"; then
        pass "$what: on screen again after it was iconified"
    else
        fail "$what: iconified, it left the screen"
    fi
    x11_poll 5 x11_viewable "$win" && pass "$what: the main window is on screen with it" ||
        fail "$what: the main window left the screen with it"
}

# Opens a dialog with KEYS in the main window, checks it and closes it with Enter.
open_and_check() {
    local what="$1" title="$2" dialog
    shift 2
    x11_key "$win" "$@"
    if dialog="$(x11_wait_window "$title" 10)"; then
        check_dialog "$what" "$dialog"
        x11_key "$dialog" Return
        x11_wait_no_window "$title" 10 || fail "the $what stayed open"
    else
        fail "no $what opened"
    fi
}

# Tab to the batting average's button with its boxes empty: an error.
open_and_check "error dialog" Error Tab Tab Tab Tab Tab space
open_and_check "prediction dialog" arghh shift+alt+p

x11_close "$win"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
x11_finish
