#!/usr/bin/env bash
# The include rule refuses a planted include in each backend, in the help viewer and in
# tallymere-calc, and a toolkit header in tallymere-calc (planted/), and nothing else there: the check must fail for these includes, each
# on its own line, not for want of sources or a rule.
#
#   include_rule_refuses_test.sh
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
expected="calc/planted_output.cpp:3 includes platform/model/regional_settings.h
calc/planted_output.cpp:4 includes <windows.h>
help_viewer/planted_window.cpp:3 includes platform/qt/qt_bridge.h
platform/qt/planted_peer.cpp:3 includes platform/model/label.h
platform/web/planted_peer.cpp:3 includes help_viewer/viewer_session.h
platform/win32/peers/planted_peer.cpp:4 includes main_window/form1.h"

output="$(bash "$here/include_rule.sh" "$here/planted")"
status=$?
got="$(sed 's/ (.*//' <<<"$output" | sort)"
if ((status != 1)); then
    echo "FAIL: the check exited $status, not 1"
    printf '%s\n' "$output"
    exit 1
fi
if [[ "$got" != "$expected" ]]; then
    echo "FAIL: refused includes differ"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got")
    exit 1
fi
echo "ok: the planted includes refused"
