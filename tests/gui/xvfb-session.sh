# Sourced by the real-window checks: starts a private Xvfb and cleans up on exit.
set -euo pipefail

# Starts Xvfb on a display number no other server holds: the server picks the first free
# one itself and writes it to a pipe once it accepts connections, so there is no race with
# another server, or with one that is still shutting down. Without -noreset the server
# resets whenever its last client leaves (after each xdotool call), and a program that
# connects during a reset is turned away.
start_xvfb() {
    SESSION_DIR=$(mktemp -d)
    mkfifo "$SESSION_DIR/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$SESSION_DIR/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number=""
    read -r -t 30 number <"$SESSION_DIR/display" || true
    if [ -z "$number" ]; then
        echo "could not start Xvfb" >&2
        return 1
    fi
    export DISPLAY=":${number}"
}

# Kills a process this script started and waits until it is gone, so that the next check
# never meets a dying program or server.
stop_process() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    stop_process "${APP_PID:-}"
    stop_process "${XVFB_PID:-}"
    [ -n "${SESSION_DIR:-}" ] && rm -rf "$SESSION_DIR"
    [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
    return 0
}
trap cleanup EXIT

# A real window, not the offscreen platform the unit tests use, speaking Portuguese (its
# source texts, which the checks look for) whatever the locale the tests run in.
unset QT_QPA_PLATFORM LANGUAGE
export LC_ALL=C.UTF-8
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

# Waits up to 30 s for a window whose title is exactly $1; prints its id.
wait_for_window() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window titled '$1' appeared" >&2
    return 1
}

window_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
close_window() { /usr/bin/python3 "$HERE/xwindow.py" close "$1"; }
grab_window() { /usr/bin/python3 "$HERE/xwindow.py" grab "$1" "$2"; }
grab_screen() { /usr/bin/python3 "$HERE/xwindow.py" screen "$1" "$2" "$3"; }
colour_box() { /usr/bin/python3 "$HERE/xwindow.py" box "$1" "$2"; }

# Asks window $1 to close, once, as a window manager does, waits up to 30 s for APP_PID to
# end, and sets EXIT_STATUS. Once: the request is delivered for sure (see xwindow.py), so a
# program that lets it pass unanswered is at fault. Runs in this shell (not in a command
# substitution), since only the shell that started the program can wait for it.
close_until_exit() {
    close_window "$1"
    for _ in $(seq 300); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$APP_PID" 2>/dev/null; then
        echo "the program did not exit" >&2
        return 1
    fi
    EXIT_STATUS=0
    wait "$APP_PID" || EXIT_STATUS=$?
    APP_PID=
}
