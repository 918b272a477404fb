#!/usr/bin/env bash
# Starts and stops the X server on which the Windows test programs of a build make their
# windows (Wine needs one for any window). CTest runs "start" before the first of those tests
# and "stop" after the last; cmake/wine_run.sh reads the display from PREFIX.display.
#
#   cmake/wine_display.sh start|stop PREFIX
set -euo pipefail
action="$1"
prefix="$(realpath -m "$2")"
case "$action" in
    start)
        mkdir -p "$(dirname "$prefix")"
        # A server an earlier start left (ctest --repeat starts once a repeat) is stopped first.
        if [[ -f "$prefix.xvfb.pid" ]]; then
            kill "$(cat "$prefix.xvfb.pid")" 2>/dev/null || true
            rm -f "$prefix.xvfb.pid"
        fi
        rm -f "$prefix.display"
        # Detached, with its output in files, so CTest does not wait for it.
        setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
            3>"$prefix.display.new" >"$prefix.xvfb.log" 2>&1 </dev/null &
        echo $! >"$prefix.xvfb.pid"
        for _ in $(seq 200); do
            grep -q . "$prefix.display.new" 2>/dev/null && break
            sleep 0.05
        done
        grep -q . "$prefix.display.new" || { cat "$prefix.xvfb.log" >&2; exit 1; }
        mv "$prefix.display.new" "$prefix.display"
        ;;
    stop)
        # The programs' wine server first, then the X server it drew on.
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
        if [[ -f "$prefix.xvfb.pid" ]]; then
            kill "$(cat "$prefix.xvfb.pid")" 2>/dev/null || true
            rm -f "$prefix.xvfb.pid"
        fi
        rm -f "$prefix.display"
        ;;
    *)
        echo "usage: $0 start|stop PREFIX" >&2
        exit 2
        ;;
esac
