#!/usr/bin/env bash
# Start-up benchmark of the Windows build under Wine: for the Windows program and for three Win32
# yardsticks built beside it (a bare window; the bare window with one text label, which pays
# what showing any text costs; and the main window as a plain Win32 program of the system's
# controls, written from Form1.layout at build time), the time from starting the program to its
# main window being mapped on the X server, and its memory as the window is mapped: its private
# memory (the pages no other process maps: the program's own), with its proportional set size
# (each page shared with other processes counted by its share) and its peak resident set size
# beside it. Private memory does not count the System V shared memory Wine draws the windows
# into for the X server: as the window is mapped, the server has read those pages (then shared)
# or not yet (then private), which splits one program's starts into two groups 0.8 MB apart;
# their private part is printed beside (shm). The peak counts whole the pages of files Wine maps read-only and shares with every
# Wine program (its DLLs, its theme file), and counts such a file 2 MB at a time where the kernel
# maps it in 2 MB pages (FilePmdMapped), which depends on where the file lands; the proportional
# set size still counts a share of them, which depends on how many other Wine processes the
# machine runs.
# Runs on an Xvfb server with openbox, interleaved in one run with one Wine prefix whose server
# is kept running, so its start is not counted. Prints the medians over RUNS rounds (each round
# starts each program once), the ratios of the medians to the yardsticks, and for time the
# paired ratio as well: the ratio of each round's two times, then their median, which takes
# out what the machine's load does to a whole round. Gives the size of each program file. Exits
# 1 unless the program takes at most 1.00x the plain form in time (paired) and in private
# memory. Until tallymere.exe is built, the building blocks demo stands in for
# it.
#
#   bench/startup/run_wine.sh [WINDOWS_BUILD] [LINUX_BUILD] [RUNS]   (build-windows build 21)
#
# With STARTUP_RESULTS=FILE set, each start's figures are kept in FILE ("NAME ROUND MS MAX-RSS
# PSS PRIVATE SHM").
#
# The Linux build provides startup_probe, which watches the X server.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
windows_build="$(cd "${1:-build-windows}" && pwd)"
linux_build="$(cd "${2:-build}" && pwd)"
runs="${3:-21}"

source "$here/../../tests/e2e/lib/wine_session.sh"
wine_require_tools
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 1; }
probe="$linux_build/bench/startup/startup_probe"
[[ -x "$probe" ]] || { echo "missing $probe: build the Linux preset first" >&2; exit 1; }

declare -A program title ms kb pss private shm paired_ratio
program[bare]="$windows_build/bench/startup/bare_window_win32.exe"
title[bare]="Bare Window"
program[label]="$windows_build/bench/startup/label_window_win32.exe"
title[label]="Label Window"
program[plain]="$windows_build/bench/startup/plain_form_win32.exe"
title[plain]="Plain Form"
if [[ -f "$windows_build/app/tallymere.exe" ]]; then
    program[program]="$windows_build/app/tallymere.exe"
    title[program]="Tallymere"
else
    program[program]="$windows_build/tests/e2e/win32/win32_blocks_demo.exe"
    title[program]="Building Blocks"
fi
for name in program bare label plain; do
    [[ -f "${program[$name]}" ]] || { echo "missing ${program[$name]}: build first" >&2; exit 1; }
done

wine_start_session
wineserver --persistent
results="$x11_session_dir/results"

# One measured start in round ROUND: "NAME ROUND MILLISECONDS MAX-RSS PSS PRIVATE SHM" (KiB)
# into the results.
measure() {
    local name="$1" round="$2" rss="$x11_session_dir/rss" line status
    line="$("$probe" "${title[$name]}" /usr/bin/time -f %M -o "$rss" wine "${program[$name]}")" ||
        return 1
    field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$line"; }
    status="$(field exit)"
    [[ "$status" == 0 ]] || echo "warning: $name ended with exit code $status" >&2
    echo "$name $round $(field mapped_ms) $(tail -n1 "$rss") $(field pss_kb) $(field private_kb)" \
        "$(field shm_kb)" >>"$results"
}

# A start of each that is not counted fills the file caches and starts Wine's desktop.
measure program 0 && measure bare 0 && measure label 0 && measure plain 0 && : >"$results" ||
    exit 1
orders=("program bare label plain" "plain program bare label" "label plain program bare"
    "bare label plain program")
for ((i = 0; i < runs; i++)); do
    read -ra order <<<"${orders[i % 4]}"
    for name in "${order[@]}"; do measure "$name" "$((i + 1))" || exit 1; done
done

[[ -n "${STARTUP_RESULTS:-}" ]] && cp "$results" "$STARTUP_RESULTS"
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$results"; }
for name in program bare label plain; do
    ms[$name]="$(column "$name" 3 | median)"
    kb[$name]="$(column "$name" 4 | median)"
    pss[$name]="$(column "$name" 5 | median)"
    private[$name]="$(column "$name" 6 | median)"
    shm[$name]="$(column "$name" 7 | median)"
done
# The program's time over a yardstick's in each round, the median of those ratios.
paired() {
    awk -v y="$1" '$1 == "program" { t[$2] = $3 } $1 == y { b[$2] = $3 }
        END { for (r in t) if (r in b) print t[r] / b[r] }' "$results" | median
}

# The file as built (with debugging information in a build that keeps it) and stripped of it.
kib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1024 }'; }
stripped_kib() {
    local copy="$x11_session_dir/stripped.exe"
    i686-w64-mingw32-strip -o "$copy" "$1" 2>/dev/null && kib "$copy" || echo "-"
}
printf '%-26s %12s %14s %10s %10s %14s %11s %11s   (medians of %d rounds under Wine)\n' \
    program "mapped (ms)" "private (KiB)" "shm (KiB)" "PSS (KiB)" "max RSS (KiB)" "file (KiB)" \
    "stripped" "$runs"
for name in program bare label plain; do
    printf '%-26s %12.1f %14.0f %10.0f %10.0f %14.0f %11s %11s\n' "$(basename "${program[$name]}")" \
        "${ms[$name]}" "${private[$name]}" "${shm[$name]}" "${pss[$name]}" "${kb[$name]}" \
        "$(kib "${program[$name]}")" "$(stripped_kib "${program[$name]}")"
done
for name in bare label plain; do
    awk -v tm="${ms[program]}" -v bm="${ms[$name]}" -v tp="${pss[program]}" -v bp="${pss[$name]}" \
        -v tv="${private[program]}" -v bv="${private[$name]}" -v tk="${kb[program]}" \
        -v bk="${kb[$name]}" -v n="ratio to $(basename "${program[$name]}" .exe)" \
        'BEGIN { printf "%-26s %12.2f %14.2f %10s %10.2f %14.2f\n", n, tm / bm, tv / bv, "", tp / bp,
                 tk / bk }'
done
for name in bare label plain; do
    paired_ratio[$name]="$(paired "$name")"
    printf '%-26s %12.2f\n' "paired, $(basename "${program[$name]}" .exe)" "${paired_ratio[$name]}"
done
awk -v tr="${paired_ratio[plain]}" -v tv="${private[program]}" -v pv="${private[plain]}" \
    'BEGIN { exit !(tr <= 1 && tv <= pv) }' || {
    echo "the program takes more than the plain form (target: at most 1.00x in time, paired," \
        "and in private memory)" >&2
    exit 1
}
