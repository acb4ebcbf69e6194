#!/usr/bin/env bash
# A font chosen in the real font dialog ("Def. Fonte": WenQuanYi Zen Hei, Regular), GB2312,
# 16 x 16, 10 points: the window's "Gerar Fonte" writes the file the command line writes for
# --font 'WenQuanYi Zen Hei'. The dialog's font carries the weight of its style, which also
# chooses the fallback faces of what the face lacks.
source "$(dirname "$0")/../support/hostfaces.sh"
require_faces wenQuanYiZenHei
source "$(dirname "$0")/xvfb-session.sh"
CLI="$(dirname "$1")/orvik-font-cli"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"; cleanup' EXIT
start_xvfb
"$1" &
APP_PID=$!
window=$(wait_for_window "Orvik Font")
sleep 0.5

# Places in window coordinates: the group "Font" (its button), "Tamanho"
# (the cell's x and y), "Codificacao" (the encoding) and "Gerar Fonte".
xdotool mousemove --window "$window" 620 78 click 1
wait_for_window "Prop. do Texto" >/dev/null
xdotool type --delay 20 "WenQuanYi Zen Hei"
xdotool key Return
sleep 0.5
set_field() {
    xdotool mousemove --window "$window" "$1" "$2" click 1 key ctrl+a type "$3"
    xdotool key Tab
}
# The point size by the keyboard: the font button keeps the focus after its dialog, and the
# size box is next, wherever the Font group's rows stand.
xdotool key Tab ctrl+a type 10
xdotool key Tab
set_field 580 243 16
set_field 697 243 16
xdotool mousemove --window "$window" 615 343 click 1
sleep 0.5
xdotool type G # GB2312, the first encoding with a G
xdotool key Return
sleep 0.5
xdotool mousemove --window "$window" 615 558 click 1
# Qt's own dialog speaks the window's language: Portuguese, when Qt's translations are installed.
wait_for_window "(Salvar como|Save As)" >/dev/null
xdotool type --delay 20 "$OUT/window.bin"
xdotool key Return
wait_for_window "Aviso" >/dev/null
xdotool key Return
close_until_exit "$window"
[ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS, expected 0" >&2; exit 1; }

QT_QPA_PLATFORM=offscreen "$CLI" generate --font 'WenQuanYi Zen Hei' --encoding GB2312 \
    --cell 16x16 --size 10 --quiet -o "$OUT/cli.bin" >/dev/null
[ -s "$OUT/window.bin" ] || { echo "the window wrote no file" >&2; exit 1; }
cmp "$OUT/window.bin" "$OUT/cli.bin" || { echo "the window's file differs from the command line's" >&2; exit 1; }
echo "a font chosen in the font dialog: the window's file is the command line's ($(stat -c %s "$OUT/window.bin") bytes)"
