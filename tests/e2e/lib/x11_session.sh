# shellcheck shell=bash
# A small library for end-to-end tests on a real X server of their own: Xvfb
# (its display number chosen by the server itself, so tests can run in
# parallel), openbox as window manager, and xdotool, wmctrl, xprop and xwininfo
# to drive and read the windows. Source it, call x11_start_session, and the
# session is torn down when the script exits.
#
#   x11_require_tools                skip the test (status 77) when a tool is missing
#   x11_start_session [stock]        start Xvfb and openbox; exports DISPLAY. openbox
#                                    has our settings and frame theme, or with "stock"
#                                    the settings and theme it comes with (skips the
#                                    test when they are not installed); the screen is
#                                    1280 x 1024 unless X11_SCREEN_SIZE says "WxH"
#   x11_start_program VAR CMD...     start CMD in the background; its pid goes into VAR
#   x11_wait_window REGEX [SECONDS]  print the id of the first visible window whose
#                                    whole title matches REGEX
#   x11_wait_no_window REGEX [SECONDS]
#   x11_title WIN                    the window's title
#   x11_client_size WIN              "WIDTH HEIGHT" of the window's client area
#   x11_outer_size WIN               "WIDTH HEIGHT" with the window manager's frame
#   x11_client_place WIN             "LEFT TOP" of the client area on the screen
#   x11_off_centre WIN               "DX DY": how far the framed window's centre is from
#                                    the screen's, to the pixel ("0 0" when centred)
#   x11_viewable WIN                 true while the window is mapped and can be seen
#   x11_activate WIN                 give the window the focus and wait for it
#   x11_focused_window               the id of the window that has the focus
#   x11_key WIN KEY...               press keys (xdotool names: F1, Tab, shift+Tab, alt+c)
#   x11_type WIN TEXT                type text into the focused control of WIN
#   x11_resize WIN WIDTH HEIGHT      ask for a new client size, as dragging the frame does
#   x11_maximize WIN                 ask the window manager to maximise the window
#   x11_window_state WIN             the window's _NET_WM_STATE atoms, one line
#   x11_icon WIN                     the window's first _NET_WM_ICON image as "WIDTHxHEIGHT
#                                    #AARRGGBB #AARRGGBB", the colours of its pixels at the
#                                    top-left corner and at (20,27); "none" without an icon
#   x11_close WIN                    close the window as its title bar's close box does
#   x11_wait_exit PID [SECONDS]      wait for a started program (not from a subshell);
#                                    its exit code is the status, 124 if it did not end
#   x11_settle                       let the server and window manager finish what they do
#
# A Wayland compositor on that X server, for programs with no X server of their own:
#
#   x11_start_weston SOCKET          start weston as an 800 x 600 window of the X server,
#                                    its clients connecting to WAYLAND_DISPLAY=SOCKET, and
#                                    wait for it; its X window's id goes into $weston_win
#                                    and the protocol it speaks with its clients is logged
#                                    in $weston_log
#   weston_client TITLE              the id of the client that made a toplevel titled TITLE
#   weston_toplevel CLIENT TITLE     the number of that client's latest xdg_toplevel titled
#                                    TITLE (31 for xdg_toplevel@31)
#   weston_surface CLIENT TITLE      the number of its wl_surface
#   weston_locate CLIENT SURFACE     "X Y": where the top-left corner of that client's
#                                    wl_surface stands on the X screen, found by moving
#                                    the pointer over weston's window until the surface
#                                    hears of it (tests/e2e/lib/weston_locate.py)
#
# Reading what windows show, as a screen reader does: a private session bus and
# the AT-SPI accessibility bus beside it, and tests/e2e/lib/atspi_read.py.
#
#   x11_a11y_require_tools           skip the test (status 77) when dbus, AT-SPI or
#                                    its Python binding is missing
#   x11_a11y_start [user-bus]        start the buses; programs started afterwards
#                                    show their widgets on them. With user-bus the
#                                    session bus is the user's bus of a systemd user
#                                    session, $XDG_RUNTIME_DIR/bus, and no address names it
#   x11_a11y_name PID WINDOW ROLE [DESCRIPTION]
#                                    the name of the first object of that role (and
#                                    description) in the window titled WINDOW: a
#                                    label's text, a button's caption, exactly
#   x11_a11y_wait_name SECONDS EXPECTED PID WINDOW ROLE [DESCRIPTION]
#                                    read the name until it is EXPECTED or SECONDS
#                                    pass; prints the last one read
#   x11_a11y_focused PID WINDOW      "ROLE: NAME" of the object with the focus
#   x11_a11y_value PID WINDOW ROLE DESCRIPTION
#                                    the text the object shows (a list box's value)
#   x11_a11y_labels PID WINDOW ROLE DESCRIPTION
#                                    the names of the labels that name the object
#   x11_a11y_status PID WINDOW       the name of the window's status bar, found as a
#                                    screen reader's read-status-bar command finds it
#   x11_a11y_wait_status SECONDS EXPECTED PID WINDOW
#                                    read it until it is EXPECTED or SECONDS pass
#   x11_a11y_listen PID SECONDS FILE  write "ROLE: NAME" into FILE for each notification
#                                    or alert of the program that appears in the next
#                                    SECONDS, as a screen reader hears of it; returns
#                                    once listening
#   x11_a11y_place PID WINDOW ROLE NAME [DESCRIPTION]
#                                    "X Y WIDTH HEIGHT" of that object on the screen (any
#                                    window of the program for an empty WINDOW)
#   x11_a11y_click PID WINDOW ROLE NAME [DESCRIPTION]
#                                    click the middle of that object with the mouse, as a
#                                    user who sees it does; fails when it is not shown
#   x11_a11y_strip PID WINDOW        the title strip the window draws itself: its "WIDTH
#                                    HEIGHT", the strip's "X Y WIDTH HEIGHT" in it, then
#                                    "ROLE: NAME: X Y WIDTH HEIGHT" of each object in the
#                                    strip, a line each; fails for a window without one
#   x11_a11y_dump PID                every object of the program, for failure reports
#   pass MESSAGE / fail MESSAGE / expect_eq WHAT EXPECTED ACTUAL

set -uo pipefail

x11_session_dir=""
x11_server_pid=""
x11_wm_pid=""
x11_started_pids=()
x11_a11y_pids=()
x11_a11y_python=""
x11_failures=0

x11_lib_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

pass() { echo "ok: $*"; }

fail() {
    echo "FAIL: $*" >&2
    x11_failures=$((x11_failures + 1))
}

expect_eq() {
    local what="$1" expected="$2" actual="$3"
    if [[ "$expected" == "$actual" ]]; then
        pass "$what = $actual"
    else
        fail "$what: expected '$expected', got '$actual'"
    fi
}

# Ends the script with the number of failed expectations as its status.
x11_finish() {
    if ((x11_failures > 0)); then
        echo "$x11_failures expectation(s) failed" >&2
        exit 1
    fi
    echo "all expectations met"
    exit 0
}

x11_stop_session() {
    # A subshell that inherited the exit trap (a watchdog being ended) must
    # not tear down the session the script still uses.
    [[ "$BASHPID" == "$$" ]] || return 0
    local pid
    for pid in "${x11_started_pids[@]}" "${x11_a11y_pids[@]}" $x11_wm_pid $x11_server_pid; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${x11_started_pids[@]}" "${x11_a11y_pids[@]}" $x11_wm_pid $x11_server_pid; do
        wait "$pid" 2>/dev/null
    done
    [[ -n "$x11_session_dir" ]] && rm -rf "$x11_session_dir"
}

# Polls COMMAND every 20 ms until it succeeds or SECONDS pass.
x11_poll() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.02
    done
}

x11_require_tools() {
    local tool
    for tool in Xvfb openbox xdotool wmctrl xprop xwininfo; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2
            exit 77
        fi
    done
}

x11_start_session() {
    local config="$x11_lib_dir/openbox-rc.xml"
    if [[ "${1:-}" == stock ]]; then
        config=/etc/xdg/openbox/rc.xml
        if [[ ! -r "$config" ]]; then
            echo "SKIP: openbox's own settings $config are not installed" >&2
            exit 77
        fi
    fi
    x11_session_dir="$(mktemp -d "${TMPDIR:-/tmp}/x11-session.XXXXXX")"
    trap x11_stop_session EXIT

    # Xvfb picks a free display and writes its number to the given descriptor.
    Xvfb -displayfd 3 -screen 0 "${X11_SCREEN_SIZE:-1280x1024}x24" -nolisten tcp -noreset \
        3>"$x11_session_dir/display" 2>"$x11_session_dir/xvfb.log" &
    x11_server_pid=$!
    x11_poll 20 grep -q . "$x11_session_dir/display" || {
        cat "$x11_session_dir/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        exit 1
    }
    export DISPLAY=":$(head -n1 "$x11_session_dir/display")"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$x11_session_dir/runtime"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"

    # openbox with our own settings and frame theme, so frame sizes do not
    # depend on what the machine has configured.
    export XDG_CONFIG_HOME="$x11_session_dir/config" XDG_DATA_HOME="$x11_session_dir/data"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/themes/E2E/openbox-3"
    cp "$x11_lib_dir/openbox-themerc" "$XDG_DATA_HOME/themes/E2E/openbox-3/themerc"
    openbox --config-file "$config" >"$x11_session_dir/openbox.log" 2>&1 &
    x11_wm_pid=$!
    x11_poll 20 x11_wm_running || {
        cat "$x11_session_dir/openbox.log" >&2
        echo "openbox did not start" >&2
        exit 1
    }
}

x11_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

x11_start_program() {
    local -n pid_var="$1"
    shift
    # Without an explicit redirection a background program reads /dev/null.
    "$@" <&0 &
    pid_var=$!
    x11_started_pids+=("$pid_var")
}

x11_find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 | grep .; }

x11_wait_window() {
    local regex="^($1)\$" seconds="${2:-20}" win=""
    local deadline=$((SECONDS + seconds))
    until win="$(x11_find_window "$regex")"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.02
    done
    echo "$win"
}

x11_wait_no_window() {
    local gone_regex="^($1)\$" seconds="${2:-20}"
    x11_poll "$seconds" eval '! x11_find_window "$gone_regex" >/dev/null'
}

x11_title() { xdotool getwindowname "$1"; }

x11_client_size() {
    xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'
}

# The frame extents the window manager puts around the client: left, right, top, bottom.
# The window's place on the screen, client area only: "LEFT TOP".
x11_client_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        END { print x, y }'
}

# The window manager's frame and the client within it, centred on the screen
# to the pixel (half a pixel of rounding either way): prints the distance of
# the frame's centre from the screen's, "DX DY".
x11_off_centre() {
    local x y w h l r t b sw sh
    read -r x y < <(x11_client_place "$1")
    read -r w h < <(x11_client_size "$1")
    read -r l r t b < <(x11_frame_extents "$1")
    read -r sw sh < <(xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
        END { print w, h }')
    local dx=$(((2 * (x - l) + w + l + r) - sw)) dy=$(((2 * (y - t) + h + t + b) - sh))
    echo "$((dx / 2)) $((dy / 2))"
}

# True while the window is mapped and can be seen.
x11_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

x11_frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}

x11_outer_size() {
    local w h l r t b
    read -r w h < <(x11_client_size "$1")
    read -r l r t b < <(x11_frame_extents "$1")
    echo "$((w + l + r)) $((h + t + b))"
}

x11_focused_window() { xdotool getwindowfocus -f; }

x11_activate() {
    local target="$1"
    xdotool windowactivate --sync "$target" >/dev/null 2>&1
    x11_poll 5 eval '[[ "$(x11_focused_window)" == "$target" ]]'
}

x11_key() {
    local win="$1"
    shift
    x11_activate "$win" || return 1
    xdotool key --clearmodifiers "$@"
}

x11_type() {
    x11_activate "$1" || return 1
    xdotool type --clearmodifiers --delay 20 "$2"
}

x11_resize() { xdotool windowsize "$1" "$2" "$3"; }

x11_maximize() { wmctrl -i -r "$1" -b add,maximized_vert,maximized_horz; }

x11_window_state() { xprop -id "$1" _NET_WM_STATE | sed -n 's/.* = //p'; }

x11_icon() {
    xprop -id "$1" -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON 2>/dev/null | tr -d ',' | awk '
        NF < 4 || $2 !~ /^[0-9]+$/ { print "none"; exit }
        { w = $2; h = $3; at = 4 + 27 * w + 20
          printf "%dx%d #%08X #%08X\n", w, h, $4, at <= NF ? $at : 0; exit }'
}

x11_close() { wmctrl -i -c "$1"; }

x11_wait_exit() {
    local pid="$1" seconds="${2:-20}" status watchdog
    # A watchdog ends a program that does not end by itself; its output goes
    # nowhere, so nothing it leaves behind holds the test's output open.
    (sleep "$seconds" && kill -KILL "$pid") >/dev/null 2>&1 &
    watchdog=$!
    wait "$pid"
    status=$?
    local -a still_running=()
    local started
    for started in "${x11_started_pids[@]}"; do
        [[ "$started" == "$pid" ]] || still_running+=("$started")
    done
    x11_started_pids=("${still_running[@]}")
    if kill -0 "$watchdog" 2>/dev/null; then
        # KILL, not TERM: a subshell ended by TERM would run the exit trap.
        kill -KILL "$watchdog" 2>/dev/null
        wait "$watchdog" 2>/dev/null
        return "$status"
    fi
    echo "program $pid did not end within $seconds seconds" >&2
    return 124
}

# A round trip through the window manager: what was asked before is done after.
x11_settle() {
    sleep 0.3
    xdotool getactivewindow >/dev/null 2>&1
}

x11_start_weston() {
    local socket="$1" compositor
    weston_log="$x11_session_dir/weston.log"
    x11_start_program compositor weston --backend=x11-backend.so --socket="$socket" \
        --no-config --idle-time=0 --width=800 --height=600 --logger-scopes=log,proto \
        --log="$weston_log" >/dev/null 2>&1
    # Its window has a name only in _NET_WM_NAME, which xdotool's search by name misses.
    x11_poll 20 x11_weston_window >/dev/null && weston_win="$(x11_weston_window)" || {
        cat "$weston_log" >&2
        echo "weston showed no window" >&2
        exit 1
    }
    x11_poll 20 test -S "$XDG_RUNTIME_DIR/$socket" || { echo "weston has no socket" >&2; exit 1; }
}

x11_weston_window() {
    xdotool search --onlyvisible --class "Weston Compositor" 2>/dev/null | head -n1 | grep .
}

weston_client() {
    grep -E 'rq xdg_toplevel@[0-9]+\.set_title\(' "$weston_log" | grep -m1 -F ".set_title(\"$1\")" |
        sed -E 's/.*client (0x[0-9a-f]+) .*/\1/' | grep .
}

# The log links a titled toplevel to its surface: set_title on xdg_toplevel@T, get_toplevel(T)
# on xdg_surface@S, get_xdg_surface(S) of wl_surface@W. The last toplevel of that title counts.
weston_toplevel() {
    grep -F "client $1 rq xdg_toplevel@" "$weston_log" | grep -F ".set_title(\"$2\")" |
        tail -n1 | sed -E 's/.*xdg_toplevel@([0-9]+)\..*/\1/' | grep .
}

weston_surface() {
    local client="$1" toplevel xdg
    toplevel="$(weston_toplevel "$@")" || return 1
    xdg="$(grep -E "client $client rq xdg_surface@[0-9]+\.get_toplevel\(new id xdg_toplevel@$toplevel\)" \
        "$weston_log" | tail -n1 | sed -E 's/.*xdg_surface@([0-9]+)\..*/\1/')"
    [[ -n "$xdg" ]] || return 1
    grep -E "client $client rq xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@$xdg, wl_surface@[0-9]+\)" \
        "$weston_log" | tail -n1 | sed -E 's/.*wl_surface@([0-9]+)\).*/\1/' | grep .
}

weston_locate() {
    local left top width height
    read -r left top < <(x11_client_place "$weston_win")
    read -r width height < <(x11_client_size "$weston_win")
    python3 "$x11_lib_dir/weston_locate.py" "$weston_log" "$1" "$2" "$left" "$top" "$width" \
        "$height"
}

# The Python interpreter that has the AT-SPI binding: Debian's own first.
x11_a11y_find_python() {
    local python
    for python in /usr/bin/python3 python3; do
        if "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
            echo "$python"
            return 0
        fi
    done
    return 1
}

x11_a11y_launcher() {
    local path
    for path in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [[ -x "$path" ]] && echo "$path" && return 0
    done
    return 1
}

x11_a11y_require_tools() {
    local tool
    for tool in dbus-daemon dbus-send; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/setup installs it)" >&2
            exit 77
        fi
    done
    if ! x11_a11y_launcher >/dev/null; then
        echo "SKIP: at-spi-bus-launcher is not installed (scripts/setup installs it)" >&2
        exit 77
    fi
    if ! x11_a11y_python="$(x11_a11y_find_python)"; then
        echo "SKIP: no Python with the AT-SPI binding (scripts/setup installs it)" >&2
        exit 77
    fi
}

x11_a11y_bus_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# x11_a11y_program_session PROGRAM: a session with the accessibility bus and PROGRAM started on
# it, its pid in $app and its main window ("Tallymere") in $win; skips (77) where a tool is
# missing. In a sanitized build such a session does not check for leaks: with the accessibility
# bus on, Qt's bridge holds a copy of each key event until the bus answers for its listeners,
# and one still held when the program ends is never freed (inside libQt6Gui, whose frames name
# no function). The other end-to-end tests run the program with leak checking on.
x11_a11y_program_session() {
    x11_require_tools
    x11_a11y_require_tools
    x11_start_session
    x11_a11y_start
    [[ -n "${ASAN_OPTIONS:-}" ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
    x11_start_program app "$1"
    win="$(x11_wait_window "Tallymere")" || { echo "no window titled Tallymere" >&2; exit 1; }
}

x11_a11y_start() {
    [[ -n "$x11_a11y_python" ]] || x11_a11y_python="$(x11_a11y_find_python)"
    local bus="$x11_session_dir/session-bus"
    [[ "${1:-}" == user-bus ]] && bus="$XDG_RUNTIME_DIR/bus"
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus" \
        >"$x11_session_dir/dbus.log" 2>&1 &
    x11_a11y_pids+=($!)
    if [[ "${1:-}" == user-bus ]]; then
        unset DBUS_SESSION_BUS_ADDRESS
    else
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
    fi
    x11_poll 20 test -S "$bus" || {
        cat "$x11_session_dir/dbus.log" >&2
        echo "the session bus did not start" >&2
        exit 1
    }
    "$(x11_a11y_launcher)" --launch-immediately >"$x11_session_dir/at-spi.log" 2>&1 &
    x11_a11y_pids+=($!)
    x11_poll 20 x11_a11y_bus_ready || {
        cat "$x11_session_dir/at-spi.log" >&2
        echo "the accessibility bus did not start" >&2
        exit 1
    }
    # Qt programs show their widgets to assistive tools only when asked to.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

x11_a11y_name() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" name "$@"; }

x11_a11y_wait_name() { x11_a11y_wait_for x11_a11y_name "$@"; }

x11_a11y_wait_status() { x11_a11y_wait_for x11_a11y_status "$@"; }

# READER SECONDS EXPECTED ARGS...: what READER ARGS prints, read until it is
# EXPECTED or SECONDS pass; prints the last one read.
x11_a11y_wait_for() {
    local reader="$1" seconds="$2" expected="$3" shown=""
    shift 3
    local deadline=$((SECONDS + seconds))
    while :; do
        shown="$("$reader" "$@")"
        [[ "$shown" == "$expected" ]] && break
        ((SECONDS >= deadline)) && break
        sleep 0.1
    done
    printf '%s' "$shown"
    [[ "$shown" == "$expected" ]]
}

x11_a11y_focused() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" focused "$@"; }

x11_a11y_caret() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" caret "$@"; }

x11_a11y_value() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" value "$@"; }

x11_a11y_labels() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" labels "$@"; }

x11_a11y_status() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" status "$@"; }

x11_a11y_listen() {
    local pid="$1" seconds="$2" file="$3"
    "$x11_a11y_python" -u "$x11_lib_dir/atspi_read.py" listen "$pid" "$seconds" >"$file" 2>&1 &
    x11_a11y_pids+=($!)
    x11_poll 10 grep -q '^listening$' "$file"
}

x11_a11y_place() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" place "$@"; }

x11_a11y_click() {
    local place x y width height deadline=$((SECONDS + 10))
    until place="$(x11_a11y_place "$@")"; do
        if ((SECONDS >= deadline)); then
            echo "no $3 '$4' shown to click" >&2
            return 1
        fi
        sleep 0.05
    done
    read -r x y width height <<<"$place"
    xdotool mousemove --sync $((x + width / 2)) $((y + height / 2)) click 1
}

x11_a11y_strip() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" strip "$@"; }

x11_a11y_dump() { "$x11_a11y_python" "$x11_lib_dir/atspi_read.py" dump "$@"; }
