#!/usr/bin/env bash
# The program opens its main window on a real display and quits with 0 when it is closed.
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb
"$1" &
APP_PID=$!
window=$(wait_for_window "Orvik Font")
size=$(window_size "$window")
[ "$size" = "759x619" ] || { echo "main window is $size, expected 759x619" >&2; exit 1; }
close_until_exit "$window"
[ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS, expected 0" >&2; exit 1; }
echo "main window opened at $size and closed with exit status 0"
