#!/usr/bin/env bash
# "Add" opens the special-character picker as a window of its own, and the program still
# quits with 0 when the main window is closed while the picker is open.
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb
"$1" &
APP_PID=$!
window=$(wait_for_window "Orvik Font")
sleep 0.5
# The "Add" button, in window coordinates (group "Config. Texto", after "Conjunto", first of
# three buttons).
xdotool mousemove --window "$window" 239 402 click 1
picker=$(wait_for_window "SpecialChar")
size=$(window_size "$picker")
[ "$size" = "928x527" ] || { echo "picker is $size, expected 928x527" >&2; exit 1; }
close_until_exit "$window"
[ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS, expected 0" >&2; exit 1; }
echo "picker opened at $size; closing the main window ended the program with exit status 0"
