# shellcheck shell=bash
# End-to-end tests of Windows programs under Wine, on the X server, window manager and tools of
# tests/e2e/lib/x11_session.sh (sourced here, so all of its functions are at hand). Each test
# gets a Wine prefix of its own in the session's temporary folder; its wine server is ended when
# the script exits, however it exits.
#
#   wine_require_tools               skip the test (status 77) when Wine or an X tool is missing
#   wine_require_programs EXE...     skip the test when a cross-built program is missing
#   wine_start_session               start Xvfb and openbox, make the prefix, wait for wineboot
#   wine_start_program VAR EXE ARGS...
#                                    start EXE under Wine in the background; its pid into VAR
#   wine_probe TITLE [SECONDS]       the windows of the top-level window TITLE, read by
#                                    win_probe.exe (set wine_probe_exe first)
#   wine_msaa COMMAND ARGS...       what a Windows screen reader reads, from msaa_probe.exe (set
#                                    wine_msaa_exe first): "tree TITLE", "point TITLE X Y",
#                                    "events SECONDS", unbuffered
#   wine_probe_field LINES PATTERN FIELD
#                                    FIELD (text, rect, class, focused ...) of the first line of
#                                    LINES that matches the grep pattern PATTERN
#   wine_pixel X Y                   "#RRGGBB" of one pixel of the screen, from a screenshot
#   wine_screenshot FILE             the whole screen as a PNG
#   wine_client_origin WIN           "X Y" of the X window's client area on the screen
#   wine_count_color "#RRGGBB" X Y WIDTH HEIGHT
#                                    how many pixels of that colour the screen rectangle holds
#
# Wine's prompts to install Mono and Gecko never appear (WINEDLLOVERRIDES), its debugging
# output is off (WINEDEBUG), and it uses the session's display.

source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

wine_probe_exe=""
wine_msaa_exe=""

wine_require_tools() {
    x11_require_tools
    local tool
    for tool in wine wineserver wineboot import; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2
            exit 77
        fi
    done
}

wine_require_programs() {
    local program
    for program in "$@"; do
        if [[ ! -f "$program" ]]; then
            echo "SKIP: $program is missing (cmake --build --preset windows builds it)" >&2
            exit 77
        fi
    done
}

wine_stop_session() {
    [[ "$BASHPID" == "$$" ]] || return 0
    # The wine server ends every program of the prefix with it.
    [[ -n "${WINEPREFIX:-}" ]] && wineserver -k >/dev/null 2>&1
    x11_stop_session
}

wine_start_session() {
    x11_start_session
    trap wine_stop_session EXIT
    export WINEPREFIX="$x11_session_dir/wineprefix"
    export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
    wineboot --init >"$x11_session_dir/wineboot.log" 2>&1 || {
        cat "$x11_session_dir/wineboot.log" >&2
        echo "wineboot failed" >&2
        exit 1
    }
    # wineboot returns before the prefix is written out; its server ending says it is.
    wineserver --wait
}

# Installs IPA Gothic (Debian's fonts-ipafont-gothic) into the session's prefix as the Japanese
# face Japanese Windows has, under the name a program asks for its Japanese interface face by.
# Skips the test (77) without the font.
wine_install_japanese_face() {
    local ipa=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
    [[ -f "$ipa" ]] || { echo "SKIP: no IPA Gothic (Debian: fonts-ipafont-gothic)"; exit 77; }
    cp "$ipa" "$WINEPREFIX/drive_c/windows/Fonts/ipag.ttf"
    local nt='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
    wine reg add "$nt\Fonts" /v 'IPAGothic (TrueType)' /d ipag.ttf /f >/dev/null 2>&1
    wine reg add "$nt\FontSubstitutes" /v 'MS UI Gothic' /d IPAGothic /f >/dev/null 2>&1
    wineserver --wait
}

wine_start_program() {
    local -n wine_pid_var="$1"
    shift
    x11_start_program wine_pid_var wine "$@"
}

wine_probe() { wine "$wine_probe_exe" "$@" | tr -d '\r'; }

# A caption to look for reaches the probe through Wine's conversion from the Unix locale's
# character set, so that is UTF-8 whatever the caller's locale is (with none set, a Japanese
# caption would be turned into other characters and never found).
wine_msaa() { LC_ALL=C.UTF-8 wine "$wine_msaa_exe" "$@" 2>&1 | sed -u 's/\r$//'; }

wine_probe_field() {
    local lines="$1" pattern="$2" field="$3" line
    line="$(grep -m1 -e "$pattern" <<<"$lines")" || return 1
    if [[ "$field" == text ]]; then
        sed -n 's/.* text="\(\([^"\\]\|\\.\)*\)".*/\1/p' <<<"$line"
    else
        sed -n "s/.* $field=\\([^ ]*\\).*/\\1/p" <<<"$line"
    fi
}

wine_screenshot() { import -window root "$1"; }

wine_pixel() {
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.* \(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n1
}

# "X Y" of the top-left corner of a window's client area on the screen.
wine_client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }'
}

# How many pixels of the colour "#RRGGBB" a screen rectangle X Y WIDTH HEIGHT holds.
wine_count_color() {
    import -window root -crop "$4x$5+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        grep -ci " $1 "
}
