#!/usr/bin/env bash
# In a systemd user session the session bus is the socket $XDG_RUNTIME_DIR/bus and no
# DBUS_SESSION_BUS_ADDRESS names it: the program finds it as the D-Bus library does, shows its
# window on the accessibility bus beside it, and starts no dbus-launch of its own.
#
#   tests/e2e/user_bus_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
x11_require_tools
x11_a11y_require_tools
x11_start_session
x11_a11y_start user-bus
[[ -S "$XDG_RUNTIME_DIR/bus" && -z "${DBUS_SESSION_BUS_ADDRESS+set}" ]] ||
    { echo "the user's bus is not set up as a user session has it" >&2; exit 1; }
[[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

launches="$x11_session_dir/dbus-launch.log"
mkdir "$x11_session_dir/bin"
printf '#!/bin/sh\necho "dbus-launch $*" >>"%s"\nexit 1\n' "$launches" \
    >"$x11_session_dir/bin/dbus-launch"
chmod +x "$x11_session_dir/bin/dbus-launch"
export PATH="$x11_session_dir/bin:$PATH"

x11_start_program app "$program"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
focused="$(x11_poll 10 x11_a11y_focused "$app" Tallymere >/dev/null
    x11_a11y_focused "$app" Tallymere)"
expect_eq "focus at start, read through the accessibility bus" "text: Wins" "$focused"
kill -TERM "$app"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
expect_eq "dbus-launch runs" "" "$(cat "$launches" 2>/dev/null)"
x11_finish
