#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays out a desktop installation: the
# installed help viewer (in libexec, not on the PATH) finds the installed help
# file by its bare name and shows topic 20 in its window on a real X server,
# and F1 in the installed program finds the installed viewer.
#
#   tests/e2e/install_test.sh BUILD_DIR
source "$(dirname "$0")/lib/x11_session.sh"

build="$1"
x11_require_tools
x11_start_session

prefix="$x11_session_dir/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
for file in libexec/tallymere/tallymere-help share/tallymere/BBHELP.HLP share/applications/tallymere.desktop \
    share/icons/hicolor/32x32/apps/tallymere.png; do
    [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -f "$build/app/tallymere" && ! -x "$prefix/bin/tallymere" ]] && fail "not installed: bin/tallymere"
[[ -e "$prefix/bin/tallymere-help" ]] && fail "the help viewer is installed on the PATH"
if [[ -f "$build/app/tallymere-calc" ]]; then
    expect_eq "the installed tallymere-calc's answer" "1.12253" \
        "$("$prefix/bin/tallymere-calc" --decimal-separator . era 304 2 38)"
    [[ -f "$prefix/share/man/man1/tallymere-calc.1.gz" || -f "$prefix/share/man/man1/tallymere-calc.1" ]] ||
        fail "not installed: the manual page tallymere-calc(1)"
fi
grep -qx 'Exec=tallymere' "$prefix/share/applications/tallymere.desktop" || fail "desktop entry runs no tallymere"
grep -qx 'Icon=tallymere' "$prefix/share/applications/tallymere.desktop" || fail "desktop entry names no icon"

# The viewer reads its requests from a pipe that this script holds open (opened
# for reading and writing, so that neither end waits for the other).
mkfifo "$x11_session_dir/requests"
exec 4<>"$x11_session_dir/requests"
x11_start_program viewer "$prefix/libexec/tallymere/tallymere-help" <"$x11_session_dir/requests" \
    >"$x11_session_dir/reports"
echo "context 20 BBHELP.HLP" >&4
x11_wait_window "Tallymere Help: How to use Tallymere" 10 >/dev/null ||
    fail "the installed viewer did not show topic 20 (window: $(xdotool search --name 'Tallymere Help' getwindowname 2>/dev/null))"
grep -qx "shown 20" "$x11_session_dir/reports" && pass "the viewer reported topic 20 shown" ||
    fail "the viewer did not report topic 20 shown: $(cat "$x11_session_dir/reports")"
echo "quit" >&4
x11_wait_exit "$viewer" 10
expect_eq "viewer exit code after quit" 0 "$?"
exec 4>&-

if [[ -x "$prefix/bin/tallymere" ]]; then
    x11_start_program app "$prefix/bin/tallymere"
    if win="$(x11_wait_window "Tallymere" 20)"; then
        x11_key "$win" F1
        x11_wait_window "Tallymere Help: How to use Tallymere" 10 >/dev/null &&
            pass "F1 in the installed program showed topic 20" ||
            fail "F1 in the installed program showed no help"
        x11_close "$win"
        x11_wait_exit "$app" 20
        expect_eq "installed program's exit code" 0 "$?"
    else
        fail "the installed program showed no window"
    fi
fi
x11_finish
