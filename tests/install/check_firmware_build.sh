#!/usr/bin/env bash
# A firmware's build makes its fonts: the package installed into a temporary DESTDIR, a small
# firmware project (tests/install/firmware) copied out and configured against it with
# CMAKE_PREFIX_PATH, built for this machine and for a Cortex-M0. The host program draws the
# menu font's title through the display-side reader; after a translation changes, only the
# menu font is made again, and the new character is drawn.
# Usage: check_firmware_build.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
. "$source/tests/support/hostfaces.sh"
require_faces wenQuanYiZenHei dejaVuSans
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}

DESTDIR=$work/stage cmake --install "$build" --prefix /usr/local --component Unspecified >/dev/null
prefix=$work/stage/usr/local
[ -f "$prefix/lib/cmake/OrvikFont/OrvikFontConfig.cmake" ] || fail "no CMake package installed"
[ -f "$prefix/lib/cmake/OrvikFont/OrvikFontConfigVersion.cmake" ] || fail "no version file"

project=$work/firmware
cp -r "$source/tests/install/firmware" "$project"
mkdir -p "$project/fonts"
# The faces by path, from the packages the build installs.
ln -s "$(host_face wenQuanYiZenHei)" "$project/fonts/wqy-zenhei.ttc"
ln -s "$(host_face dejaVuSans)" "$project/fonts/DejaVuSans.ttf"
export QT_QPA_PLATFORM=offscreen

cmake -S "$project" -B "$work/host" -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" ||
    fail "configure failed: $(cat "$work/configure.log")"
cmake --build "$work/host" >"$work/build.log" 2>&1 || fail "host build failed: $(cat "$work/build.log")"
for font in menu digits small; do
    [ -f "$project/fonts/$font.bin" ] || fail "the build made no fonts/$font.bin"
done
[ -f "$project/fonts.lock" ] || fail "the build wrote no lock"
grep -q '^size = ' "$project/fonts.lock" || fail "the lock keeps no fitted size"
# The no-host-fonts font was drawn by its face file alone, as generate draws it.
"$prefix/bin/orvik-font-cli" generate -o "$work/small.bin" --cell 12x12 --size 8 \
    --font-file "$project/fonts/DejaVuSans.ttf" --no-host-fonts >/dev/null
cmp -s "$work/small.bin" "$project/fonts/small.bin" ||
    fail "the no-host-fonts font is not the file generate --no-host-fonts writes"
"$work/host/show" >"$work/before.txt" || fail "show failed"
grep -q '^width [1-9][0-9]*, missing 0$' "$work/before.txt" ||
    fail "show drew: $(cat "$work/before.txt")"
grep -q '[#%@]' "$work/before.txt" || fail "show drew no ink: $(cat "$work/before.txt")"
"$prefix/bin/orvik-font-cli" build "$project/fonts.toml" --check >/dev/null ||
    fail "build --check finds a fresh build stale"

if command -v arm-none-eabi-gcc >/dev/null && [ -f /usr/lib/arm-none-eabi/include/string.h ]; then
    cmake -S "$project" -B "$work/m0" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_TOOLCHAIN_FILE="$project/cortex-m0.cmake" >"$work/configure-m0.log" ||
        fail "Cortex-M0 configure failed: $(cat "$work/configure-m0.log")"
    cmake --build "$work/m0" >"$work/build-m0.log" 2>&1 ||
        fail "Cortex-M0 build failed: $(cat "$work/build-m0.log")"
    file "$work/m0/firmware.elf" | grep -q 'ARM' || fail "firmware.elf is not an ARM program"
else
    echo "Cortex-M0 build skipped: arm-none-eabi-gcc or newlib is not installed"
fi

# A new translation: only the menu font is made again.
digits_time=$(stat -c %Y.%N "$project/fonts/digits.bin" "$project/fonts/digits_font.c")
sleep 1
sed -i 's/msgstr "设置"/msgstr "设置好"/' "$project/po/zh.po"
cmake --build "$work/host" >"$work/rebuild.log" 2>&1 || fail "rebuild failed: $(cat "$work/rebuild.log")"
grep -q 'menu: fonts/menu.bin: ' "$work/rebuild.log" || fail "the menu font was not made: $(cat "$work/rebuild.log")"
grep -q 'digits: fonts/digits.bin up to date' "$work/rebuild.log" ||
    fail "the digits font was made again: $(cat "$work/rebuild.log")"
grep -q 'small: fonts/small.bin up to date' "$work/rebuild.log" ||
    fail "the small font was made again: $(cat "$work/rebuild.log")"
! grep -q 'digits_font.c.o' "$work/rebuild.log" || fail "digits_font.c was compiled again"
[ "$(stat -c %Y.%N "$project/fonts/digits.bin" "$project/fonts/digits_font.c")" = "$digits_time" ] ||
    fail "the digits font's files changed"
grep -q 'locked fit' "$work/rebuild.log" || fail "the menu font was fitted again: $(cat "$work/rebuild.log")"
"$work/host/show" >"$work/after.txt" || fail "show failed after the rebuild"
grep -q '^width [1-9][0-9]*, missing 0$' "$work/after.txt" ||
    fail "the new character is not drawn: $(cat "$work/after.txt")"
width() { awk 'NR == 1 { print $2 + 0 }' "$1"; }
[ "$(width "$work/after.txt")" -gt "$(width "$work/before.txt")" ] ||
    fail "the title did not grow: $(head -1 "$work/before.txt") / $(head -1 "$work/after.txt")"
# And once more nothing is made.
cmake --build "$work/host" >"$work/again.log" 2>&1
! grep -q 'Making the fonts' "$work/again.log" || fail "a build with nothing changed made the fonts"
echo "host and Cortex-M0 builds made their fonts; a new translation made the menu font alone"
