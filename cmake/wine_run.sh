#!/usr/bin/env bash
# Runs a program of the Windows build under Wine in the build's own Wine prefix, which the first
# run makes; CTest uses it for every Windows test program.
#
#   cmake/wine_run.sh PREFIX PROGRAM.exe [ARGS...]
#
# Windows are made on the build's own X server when cmake/wine_display.sh has started one (its
# display number is in PREFIX.display), and never on the user's; Wine's prompts to install Mono
# and Gecko never appear, and its debugging messages are off.
set -euo pipefail
prefix="$(realpath -m "$1")"
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [[ -s "$prefix.display" ]]; then
    export DISPLAY=":$(head -n1 "$prefix.display")"
fi

# Parallel test runs share the prefix; the first one makes it while the others wait.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [[ ! -f "$prefix/system.reg" ]]; then
    wineboot --init >/dev/null 2>&1
    # The test display has no window manager: windows that Wine leaves unmanaged are shown and
    # hidden at once, where managed ones wait for a manager that never answers.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # A Japanese face installed as Japanese Windows has its own: IPA Gothic (Debian's
    # fonts-ipafont-gothic) in the Fonts folder, and the name a program asks for the Japanese
    # interface face by given to it. The Latin faces are not linked to it, which would change
    # their line heights: Japanese text in them takes its glyphs from the faces Wine falls back
    # to.
    ipa=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
    if [[ -f "$ipa" ]]; then
        cp "$ipa" "$prefix/drive_c/windows/Fonts/ipag.ttf"
        nt='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
        wine reg add "$nt\Fonts" /v 'IPAGothic (TrueType)' /d ipag.ttf /f >/dev/null 2>&1
        wine reg add "$nt\FontSubstitutes" /v 'MS UI Gothic' /d IPAGothic /f >/dev/null 2>&1
    fi
    wineserver --wait
fi
flock --unlock 9
exec 9>&-
exec wine "$@"
