#!/usr/bin/env bash
# scripts/run's choice of Qt platform for the session it starts in, case by
# case: the session's variables, whether a plugin folder holds Qt's Wayland
# plugin, and what must come of it.
#
#   tests/packaging/qt_platform_test.sh SOURCE_DIR
set -uo pipefail
source "$1/scripts/lib/qt_platform.sh"
failures=0

plugins="$(mktemp -d)"
trap 'rm -rf "$plugins"' EXIT
mkdir -p "$plugins/with/platforms" "$plugins/without/platforms"
touch "$plugins/with/platforms/libqwayland-generic.so" "$plugins/without/platforms/libqxcb.so"

# name | WAYLAND_DISPLAY | DISPLAY | QT_QPA_PLATFORM | plugin folder | status | printed
cases=(
    "wayland session with the plugin|wayland-0|||with|0|"
    "wayland without the plugin falls back to X|wayland-0|:0||without|0|xcb"
    "wayland without the plugin nor X cannot start|wayland-0|||without|1|"
    "a platform the user chose stays|wayland-0|:0|wayland|without|0|"
    "an X session needs no plugin||:0||without|0|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name wayland x11 chosen folder want_status want_printed <<<"$row"
    printed="$(WAYLAND_DISPLAY="$wayland" DISPLAY="$x11" QT_QPA_PLATFORM="$chosen" \
        qt_platform_for_session "$plugins/$folder" 2>"$plugins/said")"
    status=$?
    if [[ "$status" != "$want_status" || "$printed" != "$want_printed" ]]; then
        echo "FAIL: $name: status $status, printed '$printed'" \
            "(expected $want_status, '$want_printed')" >&2
        failures=$((failures + 1))
    elif [[ "$want_status$want_printed" != 0 ]] && ! grep -q 'qt6-wayland' "$plugins/said"; then
        echo "FAIL: $name: says nothing of qt6-wayland: $(cat "$plugins/said")" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done

# The folders it looks in: QT_PLUGIN_PATH's first, then Qt's own.
dirs="$(QT_PLUGIN_PATH="/a:/b" qt_plugin_dirs)"
if [[ "$(head -n2 <<<"$dirs" | tr '\n' ' ')" != "/a /b " || $(wc -l <<<"$dirs") -ne 3 ]]; then
    echo "FAIL: plugin folders for QT_PLUGIN_PATH=/a:/b: $dirs" >&2
    failures=$((failures + 1))
fi
((failures == 0))
