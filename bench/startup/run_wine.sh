#!/usr/bin/env bash
# Start-up benchmark of the Windows build under Wine: for the Windows program and for three Win32
# yardsticks built beside it (a bare window; the bare window with one text label, which pays
# what showing any text costs; and the main window as a plain Win32 program of the system's
# controls, written from Form1.layout at build time), the time from starting the program to its
# main window being
# mapped on the X server, and its peak memory (maximum resident set size of the Wine process),
# on an Xvfb server with openbox, interleaved in one run with one Wine prefix whose server is
# kept running, so its start is not counted. Prints the medians over RUNS runs, the ratios to the
# yardsticks, and the size of each program file; exits 1 unless the program takes at most 1.00x
# the plain form in time and in memory. Until tallymere.exe is built, the building blocks demo
# stands in for it.
#
#   bench/startup/run_wine.sh [WINDOWS_BUILD] [LINUX_BUILD] [RUNS]   (build-windows build 21)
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

declare -A program title ms kb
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

# One measured start: "NAME MILLISECONDS KILOBYTES" into the results.
measure() {
    local name="$1" rss="$x11_session_dir/rss" line ms status
    line="$("$probe" "${title[$name]}" /usr/bin/time -f %M -o "$rss" wine "${program[$name]}")" ||
        return 1
    ms="$(sed -n 's/.*mapped_ms=\([0-9.]*\).*/\1/p' <<<"$line")"
    status="$(sed -n 's/.*exit=\([0-9]*\).*/\1/p' <<<"$line")"
    [[ "$status" == 0 ]] || echo "warning: $name ended with exit code $status" >&2
    echo "$name $ms $(tail -n1 "$rss")" >>"$results"
}

# A start of each that is not counted fills the file caches and starts Wine's desktop.
measure program && measure bare && measure label && measure plain && : >"$results" || exit 1
orders=("program bare label plain" "plain program bare label" "label plain program bare"
    "bare label plain program")
for ((i = 0; i < runs; i++)); do
    read -ra order <<<"${orders[i % 4]}"
    for name in "${order[@]}"; do measure "$name" || exit 1; done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for name in program bare label plain; do
    ms[$name]="$(awk -v n="$name" '$1 == n { print $2 }' "$results" | median)"
    kb[$name]="$(awk -v n="$name" '$1 == n { print $3 }' "$results" | median)"
done

# The file as built (with debugging information in a build that keeps it) and stripped of it.
kib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1024 }'; }
stripped_kib() {
    local copy="$x11_session_dir/stripped.exe"
    i686-w64-mingw32-strip -o "$copy" "$1" 2>/dev/null && kib "$copy" || echo "-"
}
printf '%-26s %12s %14s %11s %11s   (median of %d runs under Wine)\n' program "mapped (ms)" \
    "max RSS (KiB)" "file (KiB)" "stripped" "$runs"
for name in program bare label plain; do
    printf '%-26s %12.1f %14.0f %11s %11s\n' "$(basename "${program[$name]}")" "${ms[$name]}" \
        "${kb[$name]}" "$(kib "${program[$name]}")" "$(stripped_kib "${program[$name]}")"
done
for name in bare label plain; do
    awk -v tm="${ms[program]}" -v bm="${ms[$name]}" -v tk="${kb[program]}" -v bk="${kb[$name]}" \
        -v n="ratio to $(basename "${program[$name]}" .exe)" \
        'BEGIN { printf "%-26s %12.2f %14.2f\n", n, tm / bm, tk / bk }'
done
awk -v tm="${ms[program]}" -v pm="${ms[plain]}" -v tk="${kb[program]}" -v pk="${kb[plain]}" \
    'BEGIN { exit !(tm <= pm && tk <= pk) }' || {
    echo "the program takes more than the plain form (target: at most 1.00x in both)" >&2
    exit 1
}
