#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays out a desktop installation, and the
# installed help viewer finds the installed help file by its bare name and
# shows topic 20 in its window on a real X server.
#
#   tests/e2e/install_test.sh BUILD_DIR
source "$(dirname "$0")/lib/x11_session.sh"

build="$1"
x11_require_tools
x11_start_session

prefix="$x11_session_dir/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
for file in bin/tallymere-help share/tallymere/BBHELP.HLP share/applications/tallymere.desktop \
    share/icons/hicolor/32x32/apps/tallymere.png; do
    [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -f "$build/app/tallymere" && ! -x "$prefix/bin/tallymere" ]] && fail "not installed: bin/tallymere"
grep -qx 'Exec=tallymere' "$prefix/share/applications/tallymere.desktop" || fail "desktop entry runs no tallymere"
grep -qx 'Icon=tallymere' "$prefix/share/applications/tallymere.desktop" || fail "desktop entry names no icon"

# The viewer reads its requests from a pipe that this script holds open (opened
# for reading and writing, so that neither end waits for the other).
mkfifo "$x11_session_dir/requests"
exec 4<>"$x11_session_dir/requests"
x11_start_program viewer "$prefix/bin/tallymere-help" <"$x11_session_dir/requests"
echo "context 20 BBHELP.HLP" >&4
x11_wait_window "Tallymere Help: How to use Tallymere" 10 >/dev/null ||
    fail "the installed viewer did not show topic 20 (window: $(xdotool search --name 'Tallymere Help' getwindowname 2>/dev/null))"
echo "quit" >&4
x11_wait_exit "$viewer" 10
expect_eq "viewer exit code after quit" 0 "$?"
exec 4>&-
x11_finish
