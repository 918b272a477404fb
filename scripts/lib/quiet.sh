# shellcheck shell=bash
# Long steps with their output in a log file and one line on the screen.
#
#   quiet_step LOG WHAT CMD...   say "WHAT (log: LOG)", run CMD with its output appended to
#                                LOG; when it fails, show the end of LOG. Its status is CMD's.
#   build_warnings LOG           the compiler's warnings in LOG, one a line

quiet_step() {
    local log="$1" what="$2"
    shift 2
    mkdir -p "$(dirname "$log")"
    echo "$what (log: $log)"
    if "$@" >>"$log" 2>&1; then
        return 0
    else
        local status=$?
        echo "$what failed with status $status; the end of $log:" >&2
        tail -n 40 "$log" >&2
        return "$status"
    fi
}

build_warnings() { grep -E '(: warning: |^warning: )' "$1" 2>/dev/null; }
