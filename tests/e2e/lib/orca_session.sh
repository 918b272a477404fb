# shellcheck shell=bash
# Orca beside a program on the X session's accessibility bus (tests/e2e/lib/x11_session.sh), its
# speech read from its debug log. Source it after x11_session.sh.
#
#   orca_require                 skip the test (status 77) without Orca, or while another Orca
#                                of this user runs (Orca runs once for each user) and goes on
#                                running for a minute
#   orca_start                   start Orca; call after x11_start_session and x11_a11y_start
#   spoken_since FROM            what Orca said since line FROM of its log, one utterance a line
#                                (those on one line of the log)
#   log_end                      the line the next utterance will be logged at
#   wait_quiet                   wait until Orca has said nothing new for half a second (at
#                                most 10 s), so that a key is not sent while it still speaks

orca_require() {
    if ! command -v orca >/dev/null; then
        echo "SKIP: orca is not installed (scripts/setup installs it)" >&2
        exit 77
    fi
    # Another test run on a shared machine may have one running; it is waited for a while.
    if orca_other && ! x11_poll 60 eval '! orca_other'; then
        echo "SKIP: another Orca of this user is running, and Orca runs once for each user" >&2
        exit 77
    fi
}

orca_other() { pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; }

orca_start() {
    speech="$x11_session_dir/orca.log"
    "$x11_a11y_python" "$x11_lib_dir/orca_speech_log.py" "$(command -v orca)" "$speech" \
        >"$x11_session_dir/orca.out" 2>&1 &
    x11_a11y_pids+=($!)
}

spoken_since() { sed -n "$1,\$s/.*SPEECH OUTPUT: '\\([^']*\\)'.*/\\1/p" "$speech" 2>/dev/null; }

log_end() { echo $(($(wc -l <"$speech" 2>/dev/null || echo 0) + 1)); }

wait_quiet() {
    local last=-1 now deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        now="$(log_end)"
        [[ "$now" == "$last" ]] && return 0
        last="$now"
        sleep 0.5
    done
}
