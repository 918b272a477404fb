#!/usr/bin/env bash
# Start-up benchmark: for the calculator and three yardsticks built in the same
# tree, the time from starting the program to its main window being mapped on
# the X server, and its peak memory (maximum resident set size), on an Xvfb
# server with openbox, in the same run and interleaved. The yardsticks are
# plain Qt Widgets programs: a bare window, the bare window with one label, and
# the calculator's window as a plain form written from its layout. Prints the
# medians over RUNS runs and the calculator's ratios to each yardstick, and
# exits 1 when a target is missed:
#   time and memory at most 1.00 x the plain form's, and at most 1.15 x the
#   window with one label's.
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
names=(tallymere plain label bare)
declare -A program=(
    [tallymere]="$build/app/tallymere"
    [plain]="$build/bench/startup/plain_form"
    [label]="$build/bench/startup/label_window"
    [bare]="$build/bench/startup/bare_window")
declare -A title=([tallymere]="Tallymere" [plain]="Plain Form" [label]="Label Window"
    [bare]="Bare Window")
declare -A description=([tallymere]="the calculator" [plain]="plain Qt form, same controls"
    [label]="bare window, one label" [bare]="bare window")
# The most the calculator may take, as a multiple of a yardstick's figure.
declare -A target=([plain]=1.00 [label]=1.15)
declare -A ms kb
for name in "${names[@]}"; do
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
for name in "${names[@]}"; do measure "$name" || exit 1; done
: >"$results"
# Each round starts the programs in another order, so that none always follows
# the same one.
count=${#names[@]}
for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < count; j++)); do measure "${names[(i + j) % count]}" || exit 1; done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for name in "${names[@]}"; do
    ms[$name]="$(awk -v n="$name" '$1 == n { print $2 }' "$results" | median)"
    kb[$name]="$(awk -v n="$name" '$1 == n { print $3 }' "$results" | median)"
done

printf '%-10s %-30s %11s %14s   (medians of %d runs)\n' program "" "mapped (ms)" "max RSS (KiB)" "$runs"
for name in "${names[@]}"; do
    printf '%-10s %-30s %11.1f %14.0f\n' "$name" "${description[$name]}" "${ms[$name]}" "${kb[$name]}"
done

missed=0
printf '\n%-22s %8s %8s   %s\n' "tallymere beside" time memory target
for name in plain label bare; do
    line="$(awk -v tm="${ms[tallymere]}" -v ym="${ms[$name]}" -v tk="${kb[tallymere]}" \
        -v yk="${kb[$name]}" -v limit="${target[$name]:-}" 'BEGIN {
        rt = tm / ym; rm = tk / yk
        verdict = "none"
        if (limit != "") verdict = sprintf("at most %.2f: %s", limit,
            (rt <= limit + 0 && rm <= limit + 0) ? "met" : "NOT MET")
        printf "%8.2f %8.2f   %s", rt, rm, verdict
    }')"
    printf '%-22s %s\n' "$name" "$line"
    [[ "$line" == *"NOT MET"* ]] && missed=1
done
if ((missed)); then
    echo "targets not met"
    exit 1
fi
echo "targets met"
