#!/usr/bin/env bash
# What a new user meets first, in a real window: the "Conjunto" list opens inside the window,
# and "Gerar Fonte" opens where the last font file went, proposing a name from the encoding
# and the cell ("ascii-32x32.bin", which Return takes). With SCREENSHOT_DIR=DIR set, the
# screen is saved there at each step, in the language SCREENSHOT_LANGUAGE (zh_CN, en) if set:
# the cell's "Sem glifo no arquivo" (永 in ASCII), "Ajustado: ..." in the status bar after
# "Ajustar a celula", the list, the save dialog, the details of "Gerado!" (the file, its
# counts, the command line) and "Linha de comando copiada" after "Copiar comando".
source "$(dirname "$0")/xvfb-session.sh"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"; cleanup' EXIT
mkdir "$OUT/fonts"
start_xvfb
cd "$OUT"
if [ -n "${SCREENSHOT_LANGUAGE:-}" ]; then
    env LC_ALL="$SCREENSHOT_LANGUAGE.UTF-8" "$1" &
else
    "$1" &
fi
APP_PID=$!
window=$(wait_for_window "Orvik Font")
sleep 0.5
shot() {
    [ -n "${SCREENSHOT_DIR:-}" ] || return 0
    sleep 0.3
    grab_screen 1100 660 "$SCREENSHOT_DIR/$1.png"
}
SAVE_TITLE="^(Salvar como|Save As|另存为)$"
NOTICE_TITLE="^(Aviso|Notice|提示)$"
# Waits up to 30 s for a window of the program whose title matches the extended regular
# expression $1, in any language: xdotool's own search matches ASCII titles only.
wait_for_title() {
    local id
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
            [[ "$(xdotool getwindowname "$id" 2>/dev/null || true)" =~ $1 ]] && return 0
        done
        sleep 0.1
    done
    echo "no window titled '$1' appeared" >&2
    return 1
}
shot 1-cell
# Places in window coordinates: "Ajustar a celula", "Conjunto" and "Gerar Fonte".
xdotool mousemove --window "$window" 620 145 click 1
sleep 1.5
shot 2-fitted

xdotool mousemove --window "$window" 75 402 click 1
sleep 0.5
shot 3-sets
read -r window_bottom < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^Y=/{y=$2} /^HEIGHT=/{h=$2} END{print y + h}')
list_bottom=""
for id in $(xdotool search --onlyvisible --pid "$APP_PID"); do
    [ "$id" = "$window" ] && continue
    list_bottom=$(xdotool getwindowgeometry --shell "$id" |
        awk -F= '/^Y=/{y=$2} /^HEIGHT=/{h=$2} END{print y + h}')
done
xdotool key Escape
[ -n "$list_bottom" ] || { echo "the \"Conjunto\" list did not open" >&2; exit 1; }
[ "$list_bottom" -le "$window_bottom" ] ||
    { echo "the \"Conjunto\" list ends at $list_bottom, below the window's $window_bottom" >&2; exit 1; }

# The first font file by a full path typed over the proposed name...
xdotool mousemove --window "$window" 615 558 click 1
wait_for_title "$SAVE_TITLE"
sleep 0.3
shot 4-save
xdotool type --delay 20 "$OUT/fonts/first.bin"
xdotool key Return
wait_for_title "$NOTICE_TITLE"
sleep 0.3
xdotool key Tab Tab space # "Mostrar detalhes..."
shot 5-generated
xdotool key shift+Tab space # "Copiar comando"
shot 6-copied
# ... and the next in the same folder, under the name proposed.
xdotool mousemove --window "$window" 615 558 click 1
wait_for_title "$SAVE_TITLE"
sleep 0.3
xdotool key Return
wait_for_title "$NOTICE_TITLE"
xdotool key Return
close_until_exit "$window"
[ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS, expected 0" >&2; exit 1; }
[ -s "$OUT/fonts/first.bin" ] || { echo "the window wrote no first.bin" >&2; exit 1; }
[ -s "$OUT/fonts/ascii-32x32.bin" ] || {
    echo "the second save did not propose ascii-32x32.bin in the first one's folder:" \
        "$(cd "$OUT" && find . -name '*.bin' | tr '\n' ' ')" >&2
    exit 1
}
echo "the set list ends at $list_bottom (the window at $window_bottom); the second save proposed fonts/ascii-32x32.bin"
