#!/usr/bin/env bash
# cmake/wine_display.sh, as CTest runs it once a repeat (ctest --repeat): a second start stops
# the X server of the first, and a stop leaves none running. Skipped (status 77) without Xvfb.
#
#   tests/packaging/wine_display_test.sh SOURCE_DIR
set -uo pipefail
script="$1/cmake/wine_display.sh"
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb (Debian: xvfb, in the e2e part)"; exit 77; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work="$(mktemp -d)"
prefix="$work/wineprefix"
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# A process that is gone, or a zombie no one has collected yet, runs no more.
running() { [[ -d /proc/$1 ]] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }

bash "$script" start "$prefix" || fail "the first start"
first="$(cat "$prefix.xvfb.pid")"
started+=("$first")
bash "$script" start "$prefix" || fail "the second start"
second="$(cat "$prefix.xvfb.pid")"
started+=("$second")
# kill is asynchronous: the first server is gone once it has handled its signal.
for _ in $(seq 100); do running "$first" || break; sleep 0.1; done
running "$first" && fail "the first start's Xvfb ($first) still runs after the second start"
running "$second" || fail "the second start's Xvfb does not run"
bash "$script" stop "$prefix" || fail "the stop"
for _ in $(seq 100); do running "$second" || break; sleep 0.1; done
running "$second" && fail "Xvfb ($second) still runs after the stop"
[[ $failures -eq 0 ]] || { echo "$failures failed" >&2; exit 1; }
echo "ok: one Xvfb per prefix however often it is started"
