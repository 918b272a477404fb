#!/usr/bin/env bash
# The program's dialogs on a Wayland compositor that leaves a window's frame to its program:
# weston, as a window of Xvfb so that xdotool's keys and clicks reach it, with no X server for
# the program itself. Each dialog (an error message, the closing question, the prediction
# dialog) has a title strip showing its caption and one close box and nothing else, read from
# the screen's pixels where the compositor shows the dialog, the close box's place from the
# accessibility bus. A click on the close box closes the dialog as the system's close does:
# the main window is active again, and after the closing question the program goes on.
# Dragging the strip moves the dialog. The main window has no strip of its own: Qt frames it.
#
#   tests/e2e/wayland_dialog_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_require_tools
x11_a11y_require_tools
for tool in weston import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2; exit 77; }
done
x11_start_session
x11_a11y_start
socket="tallymere-dialogs"
x11_start_weston "$socket"
# In a sanitized build: the Wayland client library and Mesa keep a few objects to the end and
# have no frame pointers; unwound in full, their allocations match the suppressions. With the
# accessibility bus on, leaks are not checked (see x11_a11y_program_session).
[[ -n "${ASAN_OPTIONS:-}" ]] &&
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0:detect_leaks=0"
x11_start_program app env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    "$program" >"$x11_session_dir/program.out" 2>&1
x11_poll 20 weston_client Tallymere >/dev/null || {
    cat "$x11_session_dir/program.out" >&2
    echo "the program made no window titled Tallymere" >&2
    exit 1
}
client="$(weston_client Tallymere)"
main_surface="$(weston_surface "$client" Tallymere)"
win="$weston_win"

# True while the program's surface number $1 has the keyboard.
keyboard_on() {
    grep -E "client $client ev wl_keyboard@[0-9]+\.(enter|leave)\(" "$weston_log" | tail -n1 |
        grep -q -E "enter\([0-9]+, wl_surface@$1,"
}
x11_poll 20 keyboard_on "$main_surface" || fail "the main window never had the keyboard"

if x11_a11y_strip "$app" Tallymere >/dev/null; then
    fail "the main window draws a title strip of its own"
else
    pass "the main window has no title strip of its own"
fi

# Reads the title strip of the dialog titled $1 and where the dialog stands: sets dialog_x,
# dialog_y (its surface's corner on the X screen), strip_width, strip_height, close_box (its
# place in the dialog) and close_x, close_y (its middle on the X screen). Fails when any of
# it cannot be read.
read_dialog() {
    local title="$1" strip surface line role name x y w h buttons=()
    x11_poll 10 eval 'strip="$(x11_a11y_strip "$app" "$title")"' || {
        fail "$title: no title strip of the dialog's own on the accessibility bus"
        return 1
    }
    {
        read -r _ _
        read -r _ _ strip_width strip_height
        while IFS= read -r line; do
            role="${line%%: *}" line="${line#*: }"
            name="${line%%: *}"
            read -r x y w h <<<"${line#*: }"
            [[ "$role" == "push button" ]] || continue
            buttons+=("$name")
            [[ "$name" == Close ]] && close_box=("$x" "$y" "$w" "$h")
        done
    } <<<"$strip"
    expect_eq "$title: the buttons of its title strip" "Close" "${buttons[*]}"
    [[ "${buttons[*]}" == Close ]] || return 1
    surface="$(weston_surface "$client" "$title")" &&
        read -r dialog_x dialog_y < <(weston_locate "$client" "$surface") || {
        fail "$title: the dialog is nowhere on weston's output"
        return 1
    }
    close_x=$((dialog_x + close_box[0] + close_box[2] / 2))
    close_y=$((dialog_y + close_box[1] + close_box[3] / 2))
}

# The title strip of the dialog just read, as the screen shows it: within its edges, the
# caption and then the close box, and no other mark.
check_strip_look() {
    local title="$1" inset=3 width marks count caption_end last
    width=$((strip_width - 2 * inset))
    # The pointer on weston's panel, at the top of its output: its cursor stays where the
    # pointer last was, and on the strip it would be a mark of its own.
    local weston_x weston_y
    read -r weston_x weston_y < <(x11_client_place "$weston_win")
    xdotool mousemove --sync $((weston_x + 400)) $((weston_y + 5))
    sleep 0.3
    marks="$(import -window root -crop "${width}x$((strip_height - 4))+$((dialog_x + inset))+$((dialog_y + 2))" \
        +repage -depth 8 rgb:- | python3 "$x11_lib_dir/title_marks.py" "$width" $((strip_height - 4)))"
    count="$(grep -c . <<<"$marks")"
    read -r _ caption_end <<<"$(head -n1 <<<"$marks")"
    read -r _ last <<<"$(tail -n1 <<<"$marks")"
    local box_left=$((close_box[0] - inset)) box_right=$((close_box[0] + close_box[2] - inset))
    if [[ "$count" == 2 ]] && ((caption_end < box_left && last >= box_left && last <= box_right)); then
        pass "$title: its title strip shows the caption and the close box, nothing else"
    else
        fail "$title: its title strip shows $count marks (columns: $(tr '\n' ',' <<<"$marks")), not the caption and a close box at $box_left-$box_right"
    fi
}

# Clicks the close box of the dialog just read.
click_close() { xdotool mousemove --sync "$close_x" "$close_y" click 1; }

# True once the dialog titled $1 is gone from the screen: its latest toplevel destroyed
# (an object's number is given again once it is gone).
dialog_gone() {
    local toplevel
    toplevel="$(weston_toplevel "$client" "$1")" || return 1
    awk -v titled="client $client rq xdg_toplevel@$toplevel.set_title(\"$1\")" \
        -v destroyed="client $client rq xdg_toplevel@$toplevel.destroy()" '
        index($0, titled) { shown = 1; gone = 0 }
        shown && index($0, destroyed) { gone = 1 }
        END { exit !gone }' "$weston_log"
}

# Closing: the dialog goes and the main window has the keyboard again.
expect_closed() {
    local title="$1" how="$2"
    if x11_poll 10 dialog_gone "$title" && x11_poll 10 keyboard_on "$main_surface"; then
        pass "$title: $how closes it and the main window is active again"
    else
        fail "$title: $how did not close it"
    fi
}

# The error of an empty winning percentage: Calculate is the third control of the tab cycle.
x11_key "$win" Tab Tab space
if read_dialog Error; then
    check_strip_look Error
    click_close
    expect_closed Error "a click on its close box"
    # As Escape or the system close leave it: the first box has the focus, in the main window.
    expect_eq "after the error dialog closed, the focus" "text: Wins" \
        "$(x11_a11y_wait_name 5 "text: Wins" "$app" Tallymere text >/dev/null; x11_a11y_focused "$app" Tallymere)"
fi

# The closing question: its close box answers neither Yes nor No, and the program goes on.
x11_key "$win" Escape
if read_dialog Confirm; then
    check_strip_look Confirm
    click_close
    expect_closed Confirm "a click on its close box"
    kill -0 "$app" 2>/dev/null && pass "the program goes on after the closing question's close box" ||
        fail "the program ended after the closing question's close box"
fi

# The prediction dialog, which is hidden when it closes and shown again: each time with its
# strip, the second time moved by it.
x11_key "$win" shift+alt+p
if read_dialog arghh; then
    check_strip_look arghh
    click_close
    expect_closed arghh "a click on its close box"
fi
x11_key "$win" shift+alt+p
if read_dialog arghh; then
    before_x="$dialog_x" before_y="$dialog_y"
    grab_x=$((dialog_x + 20)) grab_y=$((dialog_y + strip_height / 2))
    # The compositor moves the window while the button is held once the program has asked it
    # to, in answer to the press.
    toplevel="$(weston_toplevel "$client" arghh)"
    xdotool mousemove --sync "$grab_x" "$grab_y" mousedown 1
    x11_poll 5 grep -q -E "client $client rq xdg_toplevel@$toplevel\.move\(" "$weston_log" ||
        fail "arghh: a press on its strip did not ask the compositor to move it"
    xdotool mousemove --sync $((grab_x + 30)) $((grab_y + 20)) \
        mousemove --sync $((grab_x + 60)) $((grab_y + 40)) mouseup 1
    sleep 0.3
    read_dialog arghh &&
        expect_eq "arghh: dragged by its strip by 60, 40, the dialog moved by" "60 40" \
            "$((dialog_x - before_x)) $((dialog_y - before_y))"
    click_close
    expect_closed arghh "after the move, a click on its close box"
fi

kill -TERM "$app"
x11_wait_exit "$app" 10
expect_eq "exit code after SIGTERM" 0 "$?"
x11_finish
