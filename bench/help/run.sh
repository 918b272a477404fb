#!/usr/bin/env bash
# Help benchmark: on an Xvfb server with openbox, starts the calculator, and
# measures the time from F1 to the help window being mapped, first when F1
# starts the help viewer, then ROUNDS times after the help window was closed
# and the viewer ran on hidden. Prints the first time and the median of the
# others, and the viewer's peak memory.
#
#   bench/help/run.sh [BUILD_DIR] [ROUNDS]      (defaults: build 21)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
rounds="${2:-21}"

source "$here/../../tests/e2e/lib/x11_session.sh"
x11_require_tools
probe="$build/bench/help/help_probe"
for file in "$probe" "$build/app/tallymere" "$build/app/tallymere-help"; do
    [[ -x "$file" ]] || { echo "missing $file: build first" >&2; exit 1; }
done

x11_start_session
x11_start_program app "$build/app/tallymere"
win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
x11_activate "$win"
out="$x11_session_dir/probe"
"$probe" "Tallymere" "Tallymere Help: How to use Tallymere" "$rounds" >"$out" || exit 1

viewer="$(pgrep -P "$app" -x tallymere-help)"
rss="$(awk '/^VmHWM:/ { print $2 }' "/proc/$viewer/status" 2>/dev/null)"
x11_close "$win"
x11_wait_exit "$app" 20 || echo "warning: the calculator ended with status $?" >&2

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf 'F1 to help window mapped, viewer started:      %8.1f ms\n' "$(sed -n 's/^first_ms=//p' "$out")"
printf 'F1 to help window mapped, viewer hidden:       %8.1f ms  (median of %d, max %.1f)\n' \
    "$(sed -n 's/^again_ms=//p' "$out" | median)" "$rounds" "$(sed -n 's/^again_ms=//p' "$out" | sort -g | tail -n1)"
printf "viewer's peak memory (VmHWM):                  %8s KiB\n" "${rss:-?}"
