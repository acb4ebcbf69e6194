#!/usr/bin/env bash
# The "Ver" pane shows the preview cell magnified as a user sees it on screen: the default
# 32 x 32 cell at 7 times, inside its one-pixel outline. With SCREENSHOT=FILE.png set, the
# window is also saved there, in the language SCREENSHOT_LANGUAGE (zh_CN, en) if set: the README's
# and the user guide's pictures are made so.
source "$(dirname "$0")/xvfb-session.sh"
start_xvfb
if [ -n "${SCREENSHOT_LANGUAGE:-}" ]; then
    env LC_ALL="$SCREENSHOT_LANGUAGE.UTF-8" "$1" &
else
    "$1" &
fi
APP_PID=$!
window=$(wait_for_window "Orvik Font")
# The outline's colour, which no level of gray has.
for _ in $(seq 50); do
    found=$(colour_box "$window" 308CC6)
    [ -n "$found" ] && break
    sleep 0.2
done
# In window coordinates: the view area starts at 10 + 10, 10 + 48 (group and area), and
# centres the 226-pixel picture in its 441 x 231.
read -r x y width height <<<"$found"
[ "$width x $height" = "226 x 226" ] ||
    { echo "magnified cell is '$found', expected a 226 x 226 outline" >&2; exit 1; }
[ -n "${SCREENSHOT:-}" ] && grab_window "$window" "$SCREENSHOT"
close_until_exit "$window"
[ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS, expected 0" >&2; exit 1; }
echo "the preview cell is shown 7 times magnified, its outline at $x,$y"
