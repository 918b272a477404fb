#!/usr/bin/env bash
# tallymere-calc on a generated roster of 10^6 rows, on one core, beside the floor of reading
# CSV at all: awk splitting every record into its fields and printing them again. Two rosters:
# "mixed", batters and pitchers in turn, each row asking for its own three or five statistics,
# and "full", every row asking for all eight. For each: the median time over RUNS runs
# (default 5) and the rows per second, awk's median and the ratio of the two, and the peak
# memory (maximum resident set) at 10^4 and 10^6 rows. Exits 1 unless, for both rosters,
# tallymere-calc reads at least 10^6 rows per second, takes at most 3 times awk's time, and
# peaks at 10^6 rows within 256 KiB of its peak at 10^4.
#
#   bench/calc/run.sh BUILD_DIR [RUNS]
set -euo pipefail
build="${1:?usage: bench/calc/run.sh BUILD_DIR [RUNS]}"
runs="${2:-5}"
calc="$build/app/tallymere-calc"
make_roster="$build/bench/calc/make_roster"
for program in "$calc" "$make_roster"; do
    [[ -x "$program" ]] || { echo "no $program: build $build first" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time (Debian: time)" >&2; exit 2; }
one_core=()
command -v taskset >/dev/null && one_core=(taskset -c 0)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The median of RUNS wall-clock times of a command, in seconds, its output thrown away.
median_time() {
    local times=()
    for ((i = 0; i < runs; i++)); do
        local start end
        start=$(date +%s%N)
        "${one_core[@]}" "$@" >/dev/null
        end=$(date +%s%N)
        times+=("$(( end - start ))")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e9 }'
}

# Peak resident memory of one run, in KiB.
peak_memory() {
    /usr/bin/time -f %M -o "$work/time" "${one_core[@]}" "$@" >/dev/null
    cat "$work/time"
}

awk_floor() { awk -F, -v OFS=, '{ $1 = $1; print }' "$1"; }
calc_roster() {
    local status=0
    "$calc" --decimal-separator . --csv "$1" || status=$?
    [[ $status -eq 0 ]] || { echo "tallymere-calc exited $status on $1" >&2; return 1; }
}
export -f awk_floor calc_roster
export calc

ok=1
printf '%-6s %8s %9s %11s %8s %6s %12s %12s\n' roster rows calc-s rows/s awk-s ratio peak-1e4-KiB peak-1e6-KiB
for shape in mixed full; do
    "$make_roster" 1000000 "$shape" >"$work/$shape-1e6.csv"
    "$make_roster" 10000 "$shape" >"$work/$shape-1e4.csv"
    calc_roster "$work/$shape-1e6.csv" >"$work/out.csv"
    rows=$(( $(wc -l <"$work/$shape-1e6.csv") - 1 ))
    [[ $(wc -l <"$work/out.csv") -eq $(( rows + 1 )) ]] || { echo "rows lost in $shape" >&2; exit 1; }

    calc_s=$(median_time bash -c 'calc_roster "$0"' "$work/$shape-1e6.csv")
    awk_s=$(median_time bash -c 'awk_floor "$0"' "$work/$shape-1e6.csv")
    peak_small=$(peak_memory "$calc" --decimal-separator . --csv "$work/$shape-1e4.csv")
    peak_large=$(peak_memory "$calc" --decimal-separator . --csv "$work/$shape-1e6.csv")
    rate=$(awk -v r="$rows" -v t="$calc_s" 'BEGIN { printf "%d", r / t }')
    ratio=$(awk -v a="$calc_s" -v b="$awk_s" 'BEGIN { printf "%.2f", a / b }')
    printf '%-6s %8d %9s %11s %8s %5sx %12s %12s\n' "$shape" "$rows" "$calc_s" "$rate" "$awk_s" \
        "$ratio" "$peak_small" "$peak_large"
    awk -v r="$rate" -v q="$ratio" -v s="$peak_small" -v l="$peak_large" \
        'BEGIN { exit !(r >= 1000000 && q <= 3 && l <= s + 256) }' || ok=0
done
[[ $ok -eq 1 ]] && echo "targets met: >= 1000000 rows/s, <= 3x awk, the same peak memory" ||
    { echo "targets missed: >= 1000000 rows/s, <= 3x awk, the same peak memory" >&2; exit 1; }
