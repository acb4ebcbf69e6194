#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, as `make install DESTDIR=...` does, and checks
# the tree: the programs load their libraries from it, the window's translations are where it
# looks for them, the command line runs, the menu entry validates and names an installed
# program and icon, every program has a manual page and the pages render, and the
# display-side reader's installed sources alone build its example, which draws as the
# installed one does.
# Usage: check_installed_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
. "$(dirname "${BASH_SOURCE[0]}")/../support/hostfaces.sh"
require_faces dejaVuSans
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}

# A component install writes a manifest of its own, so the install_manifest.txt that
# `make uninstall` reads is left as the last real install wrote it. Rules that name no
# component belong to "Unspecified".
DESTDIR=$stage cmake --install "$build" --prefix /usr/local --component Unspecified >/dev/null
root=$(realpath "$stage/usr/local")
libdir=$(dirname "$(find "$root/lib" -name liborvik_text.so)")
[ "$(basename "$libdir")" = orvik-font ] || fail "the core is not in a private folder: $libdir"

for file in bin/orvik-font bin/orvik-font-cli bin/orvik-font-text2pgm \
    share/applications/orvik-font.desktop share/bash-completion/completions/orvik-font-cli \
    share/doc/orvik-font/copyright share/orvik-font/translations/orvik-font_zh_CN.qm \
    share/orvik-font/translations/orvik-font_en.qm; do
    [ -e "$root/$file" ] || fail "not installed: $file"
done

# Every library resolves, and ours from the installed tree, not from the build.
for binary in "$root"/bin/orvik-font "$root"/bin/orvik-font-cli "$libdir"/*.so; do
    libraries=$(env -u LD_LIBRARY_PATH ldd "$binary")
    if grep "not found" <<<"$libraries" >&2; then
        fail "$binary: libraries not found"
    fi
    for library in $(grep -oE '=> [^ ]*liborvik_[^ ]*' <<<"$libraries" | cut -c4-); do
        [ "$(dirname "$(realpath "$library")")" = "$libdir" ] ||
            fail "$binary loads $library, outside $libdir"
    done
done
grep -q liborvik_fontfile <<<"$(env -u LD_LIBRARY_PATH ldd "$root/bin/orvik-font-cli")" ||
    fail "orvik-font-cli does not load liborvik_fontfile"

printed=$(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$root/bin/orvik-font-cli" --version)
[ "$printed" = "orvik-font-cli $version" ] || fail "--version printed '$printed'"

# The menu entry: valid (no error, warning or hint), its program and icon installed.
desktop=$root/share/applications/orvik-font.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$report" ] || fail "desktop-file-validate: $report"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/bin/$program" ] || fail "the menu entry runs '$program', which is not installed"
icons=$root/share/icons/hicolor
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon '$icon'"
for size in 16 24 32 48 64 128 256; do
    png=$icons/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done

# Every program has a manual page, and the pages render without a warning.
for program in "$root"/bin/*; do
    [ -f "$root/share/man/man1/$(basename "$program").1.gz" ] || fail "no manual page of $program"
done
for page in "$root"/share/man/man1/*.1.gz; do
    text=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>"$stage/warnings")
    [ ! -s "$stage/warnings" ] || fail "$page: $(cat "$stage/warnings")"
    grep -q "^NAME" <<<"$text" || fail "$page renders no NAME section"
done

# A firmware developer has only the installed reader: it builds with its example in strict
# C99, and draws a text as the installed example does, ink and all.
device=$root/share/orvik-font/device
cc -std=c99 -pedantic -Wall -Wextra -Werror -I"$device" -o "$stage/text2pgm" \
    "$device/orvik_font.c" "$device/examples/text2pgm.c" ||
    fail "the installed reader does not build with its example"
[ -f "$device/README.md" ] || fail "no device/README.md beside the reader"
cc -std=c99 -pedantic -Wall -Wextra -Werror -I"$device" -c -o "$stage/lvgl_base.o" \
    "$device/lvgl/orvik_font_lvgl_base.c" ||
    fail "the installed LVGL driver's base does not build"
for file in lvgl/orvik_font_lvgl.h lvgl/orvik_font_lvgl.c lvgl/examples/lvgl2pgm.c; do
    [ -f "$device/$file" ] || fail "no $file in the installed device folder"
done
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$root/bin/orvik-font-cli" generate --quiet \
    -o "$stage/font.bin" --cell 16x16 --size 12 \
    --font-file "$(host_face dejaVuSans)" --font "DejaVu Sans"
"$stage/text2pgm" "$stage/font.bin" "Hi" "$stage/built.pgm"
"$root/bin/orvik-font-text2pgm" "$stage/font.bin" "Hi" "$stage/installed.pgm"
cmp -s "$stage/built.pgm" "$stage/installed.pgm" ||
    fail "the example built from the installed reader draws otherwise than orvik-font-text2pgm"
# Past the three header lines, some byte is not black (no level makes a line feed: 17 * level).
[ "$(tr -d '\0' <"$stage/built.pgm" | wc -c)" -gt "$(head -n 3 "$stage/built.pgm" | wc -c)" ] ||
    fail "orvik-font-text2pgm drew no ink"

echo "installed tree checked: programs, libraries, menu entry, icons, manual pages, reader"
