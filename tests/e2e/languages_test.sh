#!/usr/bin/env bash
# The program started as a Spanish-speaking user starts it (LANGUAGE=es before the session's
# C.UTF-8 locale), read through the accessibility bus as a screen reader reads it: the titles of
# the statistics, the boxes named by their Spanish captions and described by their calculator,
# the buttons, the status panel's notice, and the error dialog's caption, text and buttons.
#
#   tests/e2e/languages_test.sh build/app/tallymere
source "$(dirname "$0")/lib/x11_session.sh"

program="$1"
export LANGUAGE=es LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
x11_a11y_program_session "$program"
x11_poll 10 x11_a11y_focused "$app" Tallymere >/dev/null || fail "the window is not on the bus"

objects="$(x11_a11y_dump "$app")"
for line in "label: 'Efectividad' ''" "label: 'Promedio de bateo' ''" "label: 'JUGADORES' ''" \
    "label: 'Tallymere 1.0, estadísticas de béisbol' ''" \
    "text: 'Ganados' 'Pct. de ganados'" "text: 'Carreras limpias' 'Efectividad'" \
    "combo box: 'Tercios' 'Ponches por 9 IP'" "push button: 'Cerrar' ''" \
    "push button: 'Efectividad: Calcular' ''"; do
    grep -qF -- "$line" <<<"$objects" && pass "$line" || fail "no $line"
done
grep -qF "push button: 'Close'" <<<"$objects" && fail "an English button is left"

# Empty boxes: the error dialog, in Spanish.
x11_key "$win" Tab Tab space
x11_poll 10 eval 'grep -qF "Escriba valores de Ganados" <<<"$(x11_a11y_dump "$app")"' ||
    fail "no Spanish error text"
objects="$(x11_a11y_dump "$app")"
for line in "push button: 'Aceptar' ''" "push button: 'Ayuda' ''"; do
    grep -qF -- "$line" <<<"$objects" && pass "the dialog's $line" || fail "no $line in the dialog"
done
xdotool key --clearmodifiers Return
x11_finish
