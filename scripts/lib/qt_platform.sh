# shellcheck shell=bash
# Which Qt platform plugin the calculator starts on in the session at hand.
#
#   qt_plugin_dirs                  the folders Qt loads plugins from, one a line
#   qt_platform_for_session DIR...  prints the QT_QPA_PLATFORM to set, or nothing when Qt's own
#                                   choice works; fails when the program cannot start here.
#                                   DIRs are plugin folders as qt_plugin_dirs prints them.
#
# A Wayland session without Qt's Wayland plugin (Debian's qt6-wayland) would end the program
# at once; where the session also offers X (XWayland) the program starts there instead.

qt_plugin_dirs() {
    local dir
    local IFS=:
    for dir in ${QT_PLUGIN_PATH:-}; do
        [ -n "$dir" ] && echo "$dir"
    done
    qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
        echo "/usr/lib/$(gcc -dumpmachine 2>/dev/null || uname -m)/qt6/plugins"
}

qt_platform_for_session() {
    [ -n "${QT_QPA_PLATFORM:-}" ] && return 0
    [ -n "${WAYLAND_DISPLAY:-}" ] || return 0
    local dir plugin
    for dir in "$@"; do
        for plugin in "$dir"/platforms/libqwayland-*.so; do
            [ -e "$plugin" ] && return 0
        done
    done
    if [ -n "${DISPLAY:-}" ]; then
        echo "Qt's Wayland platform plugin is not installed (Debian package qt6-wayland):" \
            "starting on X instead, with QT_QPA_PLATFORM=xcb." >&2
        echo xcb
        return 0
    fi
    echo "Qt's Wayland platform plugin is not installed (Debian package qt6-wayland) and the" \
        "session offers no X display. Install it: apt-get install qt6-wayland" >&2
    return 1
}
