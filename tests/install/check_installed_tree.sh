#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, as `make install DESTDIR=...` does, and checks
# the tree: the programs load their libraries from it, the window's translations are where it
# looks for them, the command line runs, the menu entry validates and names an installed
# program and icon, and the manual pages render.
# Usage: check_installed_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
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
libdir=$root/lib/orvik-font

for file in bin/orvik-font bin/orvik-font-cli share/applications/orvik-font.desktop \
    share/man/man1/orvik-font.1.gz share/man/man1/orvik-font-cli.1.gz \
    share/bash-completion/completions/orvik-font-cli \
    share/orvik-font/translations/orvik-font_zh_CN.qm \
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

# The manual pages render without a warning.
for page in "$root"/share/man/man1/*.1.gz; do
    text=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>"$stage/warnings")
    [ ! -s "$stage/warnings" ] || fail "$page: $(cat "$stage/warnings")"
    grep -q "^NAME" <<<"$text" || fail "$page renders no NAME section"
done

echo "installed tree checked: programs, libraries, menu entry, icons and manual pages"
