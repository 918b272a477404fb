#!/usr/bin/env bash
# The calculator under Wine hears the session ending, as the system tells every program: it lets
# the session end and ends with exit code 0, no question asked.
#
#   tests/e2e/win32/system_messages_test.sh tallymere.exe system_message_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
message_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$message_probe_exe"
wine_start_session

wine_start_program app "$program"
x11_wait_window Tallymere 30 >/dev/null || fail "no window titled Tallymere"
expect_eq "the program lets the session end" agreed \
    "$(wine "$message_probe_exe" Tallymere | tr -d '\r')"
x11_wait_exit "$app" 20
expect_eq "exit code after the session's end" 0 "$?"
x11_finish
