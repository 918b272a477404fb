#!/usr/bin/env bash
# Runs a program of the Windows build under Wine in the build's own Wine prefix, which the first
# run makes; CTest uses it for every Windows test program.
#
#   cmake/wine_run.sh PREFIX PROGRAM.exe [ARGS...]
#
# No display is used, so test programs that open no window run anywhere; Wine's prompts to
# install Mono and Gecko never appear, and its debugging messages are off.
set -euo pipefail
prefix="$(realpath -m "$1")"
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Parallel test runs share the prefix; the first one makes it while the others wait.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [[ ! -f "$prefix/system.reg" ]]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
flock --unlock 9
exec 9>&-
exec wine "$@"
