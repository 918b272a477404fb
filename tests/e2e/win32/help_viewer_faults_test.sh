#!/usr/bin/env bash
# The calculator under Wine with help viewers that misbehave
# (tests/platform/model/bad_help_viewer.cpp, standing beside the program as its
# tallymere-help.exe): one that floods its output without
# line feeds, one that never reads its input, one that writes "closed" without end, one that
# writes "shown 20" without end, each with F1 pressed 400 times (those that write without end
# stopped and reported once in an error dialog naming them); and one that ends at once and one
# that crashes, each reported once in an error dialog naming it by the press after its start,
# and started twice only.
# Throughout, win_ping.exe measures how long the window takes to answer a message (printed with
# each case); it must stay answering, and Escape and Yes end the program with exit code 0.
#
#   tests/e2e/win32/help_viewer_faults_test.sh tallymere.exe bad_help_viewer.exe win_probe.exe \
#       win_ping.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
bad_viewer="$2"
wine_probe_exe="$3"
ping_exe="$4"
wine_require_tools
wine_require_programs "$program" "$bad_viewer" "$wine_probe_exe" "$ping_exe"
wine_start_session

# Generous: a window that waits on its viewer takes seconds or never answers again.
max_answer_ms=1000
f1s="$(printf 'F1 %.0s' $(seq 400))"

# MODE: a folder with the program and that viewer beside it; starts the program there.
start_with_viewer() {
    local mode="$1"
    folder="$x11_session_dir/viewer-$mode"
    mkdir -p "$folder"
    cp "$program" "$folder/tallymere.exe"
    cp "$bad_viewer" "$folder/tallymere-help.exe"
    export TALLYMERE_BAD_VIEWER="$mode"
    TALLYMERE_FAKE_VIEWER_LOG="$(winepath -w "$folder/viewer.log" 2>/dev/null)"
    export TALLYMERE_FAKE_VIEWER_LOG
    wine_start_program app "$folder/tallymere.exe"
    win="$(x11_wait_window Tallymere 30)" || { fail "$mode: no window titled Tallymere"; return 1; }
    x11_activate "$win" || fail "$mode: the window did not take the focus"
}

# Escape and Yes end the program, with exit code 0, in a short while.
end_program() {
    local mode="$1" confirm started=$SECONDS
    x11_key "$win" Escape
    if confirm="$(x11_wait_window Confirm 10)"; then
        x11_key "$confirm" y
    else
        fail "$mode: Escape asked nothing"
    fi
    x11_wait_exit "$app" 20
    expect_eq "$mode: exit code after Escape and Yes" 0 "$?"
    ((SECONDS - started <= 10)) && pass "$mode: ended in $((SECONDS - started)) s" ||
        fail "$mode: took $((SECONDS - started)) s to end"
}

starts() { grep -c '^started' "$folder/viewer.log" 2>/dev/null || echo 0; }

for mode in flood deaf closed shown; do
    start_with_viewer "$mode" || continue
    wine "$ping_exe" Tallymere 10 >"$folder/ping.txt" 2>&1 &
    pinger=$!
    x11_key "$win" $f1s
    wait "$pinger"
    ping="$(tr -d '\r' <"$folder/ping.txt")"
    echo "$mode: 400 F1 presses, the window answered: $ping"
    longest="$(sed -n 's/.*longest=\([0-9]*\).*/\1/p' <<<"$ping")"
    [[ -n "$longest" ]] && ((longest <= max_answer_ms)) &&
        pass "$mode: the window answered within $longest ms" ||
        fail "$mode: the window did not keep answering ($ping)"
    [[ "$(starts)" -ge 1 ]] || fail "$mode: the viewer was never started"
    # A viewer that writes without end is stopped, and the next press says so, once.
    if [[ $mode != deaf ]]; then
        if error="$(x11_wait_window Error 10)"; then
            viewer_path="$(winepath -w "$folder/tallymere-help.exe" 2>/dev/null | tr -d '\r')"
            report="Help cannot be shown: the help viewer \"$viewer_path\" wrote far more than a help viewer writes, and was stopped."
            expect_eq "$mode: the report" "$(sed 's/\\/\\\\/g; s/"/\\"/g' <<<"$report")" \
                "$(wine_probe_field "$(wine_probe Error)" 'id=101 ' text)"
            x11_key "$error" Return
            x11_wait_no_window Error 10 || fail "$mode: OK left the report open"
        else
            fail "$mode: no report of the viewer that writes without end"
        fi
    fi
    end_program "$mode"
done

for mode in exit crash; do
    start_with_viewer "$mode" || continue
    # Each press comes once the viewer before has ended.
    for _ in 1 2 3; do
        x11_key "$win" F1
        sleep 1
    done
    if error="$(x11_wait_window Error 10)"; then
        viewer_path="$(winepath -w "$folder/tallymere-help.exe" 2>/dev/null | tr -d '\r')"
        report="Help cannot be shown: the help viewer \"$viewer_path\" ended as soon as it was started."
        # As the probe writes texts: backslashes and quotes escaped.
        expect_eq "$mode: the report" "$(sed 's/\\/\\\\/g; s/"/\\"/g' <<<"$report")" \
            "$(wine_probe_field "$(wine_probe Error)" 'id=101 ' text)"
        x11_key "$error" Return
        x11_wait_no_window Error 10 || fail "$mode: OK left the report open"
    else
        fail "$mode: no report of the viewer that ends at once"
    fi
    x11_key "$win" F1 F1 F1
    sleep 1
    x11_find_window Error >/dev/null && fail "$mode: reported again"
    expect_eq "$mode: viewers started" 2 "$(starts)"
    end_program "$mode"
done

x11_finish
