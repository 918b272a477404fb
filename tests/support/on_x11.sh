#!/usr/bin/env bash
# Runs a widget test program on Qt's X11 platform, on an X server and window
# manager of its own: there Qt's standard keys follow the X11 key scheme that
# every Linux desktop gets, where the offscreen platform follows Windows' one,
# and the clipboard has the mouse selection. Skips (status 77) without Xvfb or
# openbox.
#
#   on_x11.sh PROGRAM [ARGS...]
set -uo pipefail
# shellcheck source=../e2e/lib/x11_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib/x11_session.sh"

x11_require_tools
x11_start_session
# A desktop named in the environment would pick its own theme and scheme.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
"$@"
