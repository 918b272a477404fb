#!/usr/bin/env bash
# Long texts in edit boxes: our line edit beside Qt's QLineEdit at 10 KB, 1 MB
# and 10 MB of digits (each size and box in a fresh process, on Qt's offscreen
# platform), then Calculate on a 10 MB box in the real main window. Prints
# Markdown tables; times in milliseconds, keystrokes as medians with their
# repaint, idle CPU in per cent of one core over IDLE seconds with the caret
# blinking, peak memory as the maximum resident set in megabytes.
#
#   bench/long_edit/run.sh [BUILD_DIR] [IDLE_SECONDS]     (defaults: build 3)
#
# Qt's line edit takes seconds per keystroke at 10 MB; the whole run takes a
# few minutes.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
idle="${2:-3}"
bench="$build/bench/long_edit/long_edit_bench"
calculate="$build/bench/long_edit/long_calculate_bench"
for program in "$bench" "$calculate"; do
    [[ -x "$program" ]] || { echo "missing $program: build first" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen

field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.0f", kb / 1024 }'; }

echo "| box | text | paste | 1st key | type at end | Backspace | Left | Shift+Left | type at start | End | Ctrl+Left | blink | idle CPU | peak MB |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for widget in ours qlineedit; do
    for kilobytes in 10 1024 10240; do
        line="$("$bench" "$widget" "$kilobytes" "$idle" 2>/dev/null)"
        size="$kilobytes KB"; [[ "$kilobytes" -ge 1024 ]] && size="$((kilobytes / 1024)) MB"
        name="$widget"; [[ "$widget" == qlineedit ]] && name="QLineEdit"
        printf '| %s | %s |' "$name" "$size"
        for key in paste_ms first_key_ms type_end_ms backspace_end_ms left_ms shift_left_ms \
                   type_start_ms end_ms word_left_ms blink_ms; do
            printf ' %s |' "$(field "$key" "$line")"
        done
        printf ' %s%% | %s |\n' "$(field idle_cpu_percent "$line")" "$(mb "$(field peak_kb "$line")")"
    done
done

echo
echo "| Calculate on a 10 MB box | paste | click to error dialog | click to handler's return | boxes cleared | peak MB |"
echo "|---|---|---|---|---|---|"
line="$("$calculate" 10240 5 2>/dev/null)"
printf '| real window, medians of 5 | %s | %s | %s | %s | %s |\n' "$(field paste_ms "$line")" \
    "$(field click_to_dialog_ms "$line")" "$(field click_to_return_ms "$line")" \
    "$(field cleared "$line")" "$(mb "$(field peak_kb "$line")")"
