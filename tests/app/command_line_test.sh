#!/usr/bin/env bash
# The program's command line, as a user meets it in a terminal: --help and --version print their
# text and exit 0, a mistaken argument gets one line and the usage on the standard error and
# exit code 2, and on Linux a missing display is said in one line, exit code 1, before the
# window system is asked for anything. Nothing here needs a display.
#
#   tests/app/command_line_test.sh linux|windows PROGRAM [RUNNER...]
# RUNNER runs the program (cmake/wine_run.sh PREFIX for the Windows one).
set -uo pipefail
kind="$1" program="$2"
shift 2
runner=("$@")
version="$(sed -n 's/^project(Tallymere VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "$0")/../../CMakeLists.txt")"
usage="Usage: tallymere [--help | --version]"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# check WHAT STATUS STDOUT-FIRST-LINE STDERR-FIRST-LINE [ENV-ASSIGNMENT...] -- ARGS...
check() {
    local what="$1" status="$2" out="$3" err="$4"
    shift 4
    local settings=()
    while [[ "$1" != -- ]]; do settings+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
        "${runner[@]}" "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
    local got=$?
    tr -d '\r' <"$work/out" >"$work/out.txt"
    tr -d '\r' <"$work/err" >"$work/err.txt"
    local said_out said_err
    said_out="$(head -n1 "$work/out.txt")" said_err="$(head -n1 "$work/err.txt")"
    if [[ $got -ne $status || "$said_out" != "$out" || "$said_err" != "$err" ]]; then
        fail "$what: exit $got (expected $status)," \
            "stdout '$said_out' (expected '$out'), stderr '$said_err' (expected '$err')"
        return 1
    fi
    echo "ok: $what"
}

check "--help" 0 "$usage" "" -- --help && grep -q -- "--version" "$work/out.txt" ||
    fail "--help does not list --version"
check "-h" 0 "$usage" "" -- -h
check "--version" 0 "tallymere $version" "" -- --version
check "an unknown option" 2 "" "tallymere: unknown option '--colour'" -- --colour &&
    [[ "$(sed -n 2p "$work/err.txt")" == "$usage" ]] || fail "no usage after the unknown option"
check "an argument" 2 "" "tallymere: unexpected argument 'stats.txt'" -- stats.txt
check "an argument after --version" 2 "" \
    "tallymere: unexpected argument 'now' after --version" -- --version now

if [[ "$kind" == windows ]]; then
    # Under Wine with no X server: one line and exit code 1, not an uncaught exception. The
    # prefix is the runner's, which the checks above have made.
    env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$(realpath -m "${runner[1]}")" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" wine "$program" >"$work/out" 2>"$work/err" </dev/null
    got=$?
    tr -d '\r' <"$work/err" >"$work/err.txt"
    if [[ $got -eq 1 && $(wc -l <"$work/err.txt") -eq 1 ]] &&
        grep -q "^tallymere: the window cannot be opened: " "$work/err.txt"; then
        echo "ok: no X server under Wine"
    else
        fail "no X server under Wine: exit $got (expected 1), stderr: $(cat "$work/err.txt")"
    fi
fi

if [[ "$kind" == linux ]]; then
    # The manual page lists in its OPTIONS section every option that --help lists.
    page="$(dirname "$0")/../../docs/tallymere.1.in"
    options="$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$page" | sed 's/\\-/-/g')"
    env -u DISPLAY "$program" --help | grep -oE -- '(^| )--?[a-z]+' | while read -r option; do
        grep -qE -- "(^|[ \"])$option([ \"]|$)" <<<"$options" ||
            echo "FAIL: the manual page's OPTIONS section does not list $option" >&2
    done 2>&1 | grep . >&2 && fail "the manual page misses options"
    no_display="tallymere: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the"
    no_display+=" session's display, or start the program under Xvfb (Debian package xvfb:"
    no_display+=" xvfb-run tallymere)"
    # One line and no more: Qt, had it started, would have added its own complaint and aborted.
    for case in "no display at all:" "X chosen, no DISPLAY:QT_QPA_PLATFORM=xcb" \
        "Wayland chosen, no WAYLAND_DISPLAY:QT_QPA_PLATFORM=wayland"; do
        what="${case%%:*}" setting="${case#*:}"
        settings=()
        [[ -n "$setting" ]] && settings=("$setting")
        expected="$no_display"
        [[ "$setting" == *xcb ]] && expected="tallymere: no display: QT_QPA_PLATFORM is xcb but"`
            `" DISPLAY is not set; set it to an X server's display, or start the program under"`
            `" Xvfb (Debian package xvfb: xvfb-run tallymere)"
        [[ "$setting" == *wayland ]] && expected="tallymere: no display: QT_QPA_PLATFORM is"`
            `" wayland but WAYLAND_DISPLAY is not set; set it to a Wayland compositor's socket"
        check "$what" 1 "" "$expected" "${settings[@]}" -- &&
            [[ $(wc -l <"$work/err.txt") -eq 1 ]] || fail "$what: more than one line: $(cat "$work/err.txt")"
    done

    # A display that is set but that no server answers at: one line, exit code 1, where Qt
    # would abort with its advice to reinstall the program.
    # The number is held with an X lock file of our own while the cases run, so that an X server
    # started meanwhile by another test (xvfb-run -a counts up from 99 too) takes another one;
    # a server listening on the abstract socket alone (one in another mount namespace) has no
    # files here, so that socket is looked for as well.
    taken() {
        [[ -e /tmp/.X11-unix/X$1 ]] || grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
    }
    free=99
    until ! taken $free && (set -o noclobber; printf '%10d\n' $$ >/tmp/.X$free-lock) 2>/dev/null; do
        free=$((free + 1))
    done
    trap 'rm -rf "$work" "/tmp/.X$free-lock"' EXIT
    mkdir -m 700 "$work/runtime"
    for case in "an X display no server answers at:DISPLAY=:$free" \
        "a stale Wayland socket:WAYLAND_DISPLAY=wayland-gone" \
        "both, neither answering:DISPLAY=:$free WAYLAND_DISPLAY=wayland-gone"; do
        what="${case%%:*}"
        read -r -a settings <<<"${case#*:}"
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
            "${settings[@]}" "$program" >"$work/out" 2>"$work/err" </dev/null
        got=$?
        if [[ $got -eq 1 && $(wc -l <"$work/err") -eq 1 && ! -s "$work/out" ]] &&
            grep -q "^tallymere: the display cannot be opened: " "$work/err"; then
            echo "ok: $what"
        else
            fail "$what: exit $got (expected 1), stderr: $(cat "$work/err")"
        fi
    done
fi

((failures == 0)) || exit 1
echo "all expectations met"
