#!/usr/bin/env bash
# The program on a Wayland compositor with no X server: weston, headless, in a
# runtime folder of its own, logs the protocol it speaks with its clients. The
# program must connect, make a toplevel window titled Tallymere of its fixed
# size, draw into it and have it shown on the output, and end with exit code 0
# on SIGTERM. Skipped (status 77) when weston is not installed.
#
#   tests/e2e/wayland_test.sh build/app/tallymere
set -uo pipefail
program="$1"
failures=0
pass() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! command -v weston >/dev/null; then
    echo "SKIP: weston is not installed (scripts/setup installs it)" >&2
    exit 77
fi

runtime="$(mktemp -d "${TMPDIR:-/tmp}/wayland-session.XXXXXX")"
chmod 700 "$runtime"
weston_pid="" app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill -KILL "$app_pid" 2>/dev/null
    [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# Polls COMMAND every 20 ms until it succeeds or SECONDS pass.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.02
    done
}

log="$runtime/weston.log"
socket="tallymere-test"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
    --no-config --idle-time=0 --logger-scopes=log,proto --log="$log" >/dev/null 2>&1 &
weston_pid=$!
poll 20 test -S "$runtime/$socket" || {
    cat "$log" >&2
    echo "weston did not start" >&2
    exit 1
}

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    "$program" </dev/null >"$runtime/program.out" 2>&1 &
app_pid=$!

# The compositor's log links the titled toplevel to its surface: set_title on
# xdg_toplevel@T, get_toplevel(T) on xdg_surface@S, get_xdg_surface(S) of
# wl_surface@W, all from one client C.
toplevel_line() { grep -m1 -E 'rq xdg_toplevel@[0-9]+\.set_title\("Tallymere"\)' "$log"; }
surface_shown() {
    local line client toplevel xdg surface
    line="$(toplevel_line)" || return 1
    client="$(sed -E 's/.*client (0x[0-9a-f]+) .*/\1/' <<<"$line")"
    toplevel="$(sed -E 's/.*xdg_toplevel@([0-9]+)\..*/\1/' <<<"$line")"
    xdg="$(grep -m1 -E "client $client rq xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@$toplevel\)" "$log" |
        sed -E 's/.*xdg_surface@([0-9]+)\..*/\1/')"
    [[ -n "$xdg" ]] || return 1
    surface="$(grep -m1 -E "client $client rq xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@$xdg, wl_surface@[0-9]+\)" "$log" |
        sed -E 's/.*wl_surface@([0-9]+)\).*/\1/')"
    [[ -n "$surface" ]] || return 1
    grep -q -E "client $client rq wl_surface@$surface\.attach\(wl_buffer@" "$log" &&
        grep -q -E "client $client ev wl_surface@$surface\.enter\(wl_output@" "$log" &&
        echo "$client xdg_toplevel@$toplevel"
}

# Waits until the window is shown, the program has ended, or 20 seconds pass.
wait_shown() {
    local deadline=$((SECONDS + 20))
    until surface_shown; do
        kill -0 "$app_pid" 2>/dev/null && ((SECONDS < deadline)) || return 1
        sleep 0.02
    done
}

if shown="$(wait_shown)"; then
    pass "the window is drawn and shown on the output ($shown)"
    read -r client toplevel <<<"$shown"
    for size in min max; do
        grep -q -F "client $client rq $toplevel.set_${size}_size(570, 441)" "$log" &&
            pass "$size size 570 x 441" || fail "the window asks for no $size size of 570 x 441"
    done
else
    fail "no window titled Tallymere was shown (program said: $(cat "$runtime/program.out"))"
fi

if kill -0 "$app_pid" 2>/dev/null; then
    kill -TERM "$app_pid"
    (sleep 10 && kill -KILL "$app_pid") >/dev/null 2>&1 &
    watchdog=$!
    wait "$app_pid"
    status=$?
    kill "$watchdog" 2>/dev/null
    app_pid=""
    [[ $status -eq 0 ]] && pass "exit code after SIGTERM = 0" || fail "exit code after SIGTERM: $status"
else
    wait "$app_pid"
    fail "the program ended by itself with status $? (it said: $(cat "$runtime/program.out"))"
    app_pid=""
fi

if ((failures > 0)); then
    echo "$failures expectation(s) failed" >&2
    exit 1
fi
echo "all expectations met"
