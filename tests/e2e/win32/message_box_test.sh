#!/usr/bin/env bash
# The Windows program started with an option but with no console and no output to write to,
# as from a desktop shortcut: it shows the option's text in a message box titled Tallymere,
# which OK closes, and exits with the option's exit code (0 for --version, 2 for a mistaken
# option).
#
#   tests/e2e/win32/message_box_test.sh tallymere.exe win_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe"
wine_start_session

version="$(sed -n 's/^project(Tallymere VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "$0")/../../../CMakeLists.txt")"
for case in "--version:0:tallymere $version" "--colour:2:tallymere: unknown option '--colour'"; do
    option="${case%%:*}" rest="${case#*:}"
    status="${rest%%:*}" first_line="${rest#*:}"
    # No console, and a standard output and error it cannot write to (open for reading only:
    # Wine itself needs them open): nothing to write to but the screen.
    wine "$program" "$option" 1</dev/null 2</dev/null </dev/null &
    pid=$!
    x11_started_pids+=("$pid")
    if box="$(x11_wait_window Tallymere 30)"; then
        probed="$(wine_probe Tallymere)"
        text="$(sed -n 's/^child .*class=Static .*text="\([^"]\+\)".*/\1/p' <<<"$probed" | head -n1)"
        expect_eq "$option: the message box's first line" "$first_line" "${text%%\\r\\n*}"
        x11_key "$box" Return
        x11_wait_no_window Tallymere 10 || fail "$option: OK did not close the message box"
    else
        fail "$option: no message box titled Tallymere"
    fi
    x11_wait_exit "$pid" 20
    expect_eq "$option: exit code" "$status" "$?"
done
x11_finish
