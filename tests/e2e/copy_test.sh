#!/usr/bin/env bash
# Copying the answer from the real program, read back from the system's clipboard as another
# program reads it. On X: the program on Xvfb, read with `xclip -selection clipboard`. On
# Wayland: the program on weston, which runs as a window of Xvfb so that xdotool's keys reach
# it, with no X server for the program itself, read with wl-paste. In both: Ctrl+C after an
# answer copies it without its padding blanks, Ctrl+C in an edit box whose text is selected
# copies that text, and Ctrl+Insert on a button copies the answer again.
#
#   tests/e2e/copy_test.sh x11|wayland build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

mode="$1"
program="$2"
x11_require_tools
case "$mode" in
x11) tools=(xclip) ;;
wayland) tools=(weston wl-paste) ;;
*) echo "usage: $0 x11|wayland PROGRAM" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2; exit 77; }
done
x11_start_session

if [[ "$mode" == x11 ]]; then
    x11_start_program app "$program"
    win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
    clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }
else
    socket="tallymere-copy"
    x11_start_weston "$socket"
    win="$weston_win" log="$weston_log"
    # In a sanitized build: the Wayland client library and Mesa keep a few objects to the end
    # and have no frame pointers; unwound in full, their allocations match the suppressions.
    [[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    x11_start_program app env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
        "$program" >"$x11_session_dir/program.out" 2>&1
    # Each read notes how often the program had the keyboard before it (in a file: reads run
    # in subshells).
    clipboard() {
        keyboard_entries >"$x11_session_dir/entries"
        timeout 5 env -u DISPLAY WAYLAND_DISPLAY="$socket" wl-paste -n 2>/dev/null
    }
    # The program's window has the keyboard once the compositor has sent its client a
    # keyboard focus; the focus inside starts in the first box.
    x11_poll 20 weston_client Tallymere >/dev/null || {
        cat "$x11_session_dir/program.out" >&2
        echo "the program made no window titled Tallymere" >&2
        exit 1
    }
    client="$(weston_client Tallymere)"
    keyboard_entries() { grep -c -E "client $client ev wl_keyboard@[0-9]+\.enter\(" "$log"; }
    x11_poll 10 eval '(( $(keyboard_entries) > 0 ))' || fail "the window never had the keyboard"
fi

# Waits until the clipboard holds TEXT, for a few seconds.
expect_clipboard() {
    local what="$1" text="$2"
    if x11_poll 5 eval '[[ "$(clipboard)" == "$text" ]]'; then
        pass "$what: the clipboard holds \"$text\""
    else
        fail "$what: the clipboard holds \"$(clipboard)\", not \"$text\""
    fi
}

# wl-paste takes the keyboard focus with a surface of its own for as long as it reads; the
# program has it back when the compositor sends it the keyboard again.
refocus() {
    [[ "$mode" == wayland ]] || return 0
    local before
    before="$(cat "$x11_session_dir/entries")"
    x11_poll 10 eval '(( $(keyboard_entries) > before ))' ||
        fail "the window did not get the keyboard back after wl-paste"
}

# One win and two losses, then Space on the Calculate button: ".333333" and nine blanks.
x11_key "$win" 1 Tab 2 Tab space
x11_key "$win" ctrl+c
expect_clipboard "Ctrl+C after an answer" ".333333"

# Back to the wins box, whose text entering by keyboard selects.
refocus
x11_key "$win" shift+Tab shift+Tab
x11_key "$win" ctrl+c
expect_clipboard "Ctrl+C in an edit box with its text selected" "1"

refocus
x11_key "$win" Tab Tab
x11_key "$win" ctrl+Insert
expect_clipboard "Ctrl+Insert on the Calculate button" ".333333"

kill -TERM "$app"
x11_wait_exit "$app" 10
status=$?
expect_eq "exit code after SIGTERM" 0 "$status"
[[ $status -eq 0 || "$mode" != wayland ]] || cat "$x11_session_dir/program.out" >&2
x11_finish
