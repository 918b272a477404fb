#!/usr/bin/env bash
# Start-up benchmark: for the calculator and for a bare Qt window program built
# in the same tree, the time from starting the program to its main window being
# mapped on the X server, and its peak memory (maximum resident set size), on
# an Xvfb server with openbox, in the same run and interleaved. Prints the
# medians over RUNS runs and the calculator's ratios to the bare window.
#
#   bench/startup/run.sh [BUILD_DIR] [RUNS]      (defaults: build 21)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
runs="${2:-21}"

source "$here/../../tests/e2e/lib/x11_session.sh"
x11_require_tools
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }

probe="$build/bench/startup/startup_probe"
declare -A program=([tallymere]="$build/app/tallymere" [bare]="$build/bench/startup/bare_window")
declare -A ms kb
declare -A title=([tallymere]="Tallymere" [bare]="Bare Window")
for name in tallymere bare; do
    [[ -x "${program[$name]}" ]] || { echo "missing ${program[$name]}: build first" >&2; exit 1; }
done
[[ -x "$probe" ]] || { echo "missing $probe: build first" >&2; exit 1; }

x11_start_session
results="$x11_session_dir/results"

# One measured start: "NAME MILLISECONDS KILOBYTES" into the results.
measure() {
    local name="$1" rss="$x11_session_dir/rss" line ms status
    line="$("$probe" "${title[$name]}" /usr/bin/time -f %M -o "$rss" "${program[$name]}")" || return 1
    ms="$(sed -n 's/.*mapped_ms=\([0-9.]*\).*/\1/p' <<<"$line")"
    status="$(sed -n 's/.*exit=\([0-9]*\).*/\1/p' <<<"$line")"
    [[ "$status" == 0 ]] || echo "warning: $name ended with exit code $status" >&2
    echo "$name $ms $(tail -n1 "$rss")" >>"$results"
}

# A start of each that is not counted fills the file caches.
measure tallymere && measure bare && : >"$results" || exit 1
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then order=(tallymere bare); else order=(bare tallymere); fi
    for name in "${order[@]}"; do measure "$name" || exit 1; done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for name in tallymere bare; do
    ms[$name]="$(awk -v n="$name" '$1 == n { print $2 }' "$results" | median)"
    kb[$name]="$(awk -v n="$name" '$1 == n { print $3 }' "$results" | median)"
done

printf '%-12s %14s %16s   (median of %d runs)\n' program "mapped (ms)" "max RSS (KiB)" "$runs"
for name in tallymere bare; do
    printf '%-12s %14.1f %16.0f\n' "$name" "${ms[$name]}" "${kb[$name]}"
done
awk -v tm="${ms[tallymere]}" -v bm="${ms[bare]}" -v tk="${kb[tallymere]}" -v bk="${kb[bare]}" 'BEGIN {
    rt = tm / bm; rm = tk / bk
    printf "ratio        %14.2f %16.2f   (target: at most 1.20 in both)\n", rt, rm
    printf "target %s\n", (rt <= 1.2 && rm <= 1.2) ? "met" : "not met"
}'
