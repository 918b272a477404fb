#!/usr/bin/env bash
# With no session bus in its environment the program starts no program to find
# one: the D-Bus library's "dbus-launch --autolaunch" never runs, neither for
# the program nor for the help viewer it starts. A dbus-launch of our own, first
# on the PATH, records every run; a bare Qt window, which knows nothing of this,
# shows first that the library does run it.
#
#   tests/e2e/session_bus_test.sh build/bench/startup/bare_window build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

bare_program="$1"
program="$2"
x11_require_tools
x11_start_session

unset DBUS_SESSION_BUS_ADDRESS
launches="$x11_session_dir/dbus-launch.log"
mkdir "$x11_session_dir/bin"
cat >"$x11_session_dir/bin/dbus-launch" <<SCRIPT
#!/bin/sh
echo "dbus-launch \$*" >>"$launches"
exit 1
SCRIPT
chmod +x "$x11_session_dir/bin/dbus-launch"
export PATH="$x11_session_dir/bin:$PATH"

x11_start_program bare "$bare_program"
x11_wait_window "Bare Window" >/dev/null || fail "no window titled Bare Window"
x11_poll 10 test -s "$launches" && pass "a bare Qt window runs $(head -n1 "$launches")" ||
    fail "a bare Qt window ran no dbus-launch, so this test shows nothing"
kill -TERM "$bare"
x11_wait_exit "$bare" 20 >/dev/null
rm -f "$launches"

x11_start_program app "$program"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
x11_key "$win" F1
x11_wait_window "Tallymere Help: How to use Tallymere" 10 >/dev/null &&
    pass "F1 opened the help viewer" || fail "F1 opened no help viewer"
# What is recorded covers the whole run: a second with both windows open, then
# the end of the program.
sleep 1
kill -TERM "$app"
x11_wait_exit "$app" 20
expect_eq "exit code" 0 "$?"
expect_eq "dbus-launch runs" "" "$(cat "$launches" 2>/dev/null)"
x11_finish
