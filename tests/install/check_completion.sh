#!/usr/bin/env bash
# The bash completion of orvik-font-cli, driven as bash drives it when Tab is pressed at the
# end of a line. Usage: check_completion.sh COMPLETION_FILE CLI
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"
source "$(dirname "${BASH_SOURCE[0]}")/../support/hostfaces.sh"
require_faces dejaVuSans dejaVuSerif

fixture=$(mktemp -d) host=$(mktemp -d)
trap 'rm -rf "$fixture" "$host"' EXIT
# Font families come from the program: the built one, on a host whose fontconfig knows two
# faces alone (copied by path, whatever else this machine has).
mkdir "$host/bin" "$host/fonts"
ln -s "$(realpath "$2")" "$host/bin/orvik-font-cli"
cp "$(host_face dejaVuSans)" "$(host_face dejaVuSerif)" "$host/fonts/"
cat >"$host/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$host/fonts</dir><cachedir>$host/cache</cachedir></fontconfig>
CONF
export PATH=$host/bin:$PATH FONTCONFIG_FILE=$host/fonts.conf
mkdir "$fixture/fonts"
touch "$fixture/face.ttf" "$fixture/FACE.OTF" "$fixture/set.ttc" "$fixture/labels.txt" \
    "$fixture/glyphs.csv"

# Splits the line into words as bash does ("=" is a word of its own), calls the completion
# function and prints the sorted candidates on one line, the fixture's path left out.
candidates() {
    local line=$1 i
    # A space after a backslash is part of its word, as on a command line.
    line=${line//\\ /$'\x01'}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    for i in "${!COMP_WORDS[@]}"; do
        COMP_WORDS[i]=${COMP_WORDS[i]//$'\x01'/\\ }
    done
    line=${line//$'\x01'/\\ }
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    # compopt complains outside a real completion; the candidates are what counts here.
    _orvik_font_cli orvik-font-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" \
        2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sed "s|^$fixture/||" | LC_ALL=C sort | paste -sd " "
}

failures=0
expect() {
    local line=$1 expected=$2 actual
    actual=$(candidates "$line")
    if [ "$actual" != "$expected" ]; then
        echo "FAIL '$line': got '$actual', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

# Commands, only where the command belongs.
expect "orvik-font-cli " "build dump encode export fonts generate inspect render sets strings"
expect "orvik-font-cli gen" "generate"
expect "orvik-font-cli --quiet -o out.bin " "build dump encode export fonts generate inspect render sets strings"
expect "orvik-font-cli generate " ""
expect "orvik-font-cli generate -o out.bin --cell 16x16 " ""
# Options: the command's own once it is typed, wherever it stands; before it, any.
expect "orvik-font-cli generate --enc" "--encoding"
expect "orvik-font-cli generate --text" "--text --text-file"
expect "orvik-font-cli --vers" "--version"
expect "orvik-font-cli render font.bin --sc" "--scale"
expect "orvik-font-cli generate --st" "--strict --strings-from --style"
expect "orvik-font-cli export font.bin --c --na" "--name"
expect "orvik-font-cli generate --j" ""
expect "orvik-font-cli --quiet generate -o out.bin --s" "--set --shift-up --size --strict --strings-from --style"
expect "orvik-font-cli inspect font.bin --" "--help --json"
expect "orvik-font-cli dump font.bin --c" "--char --code"
expect "orvik-font-cli --j" "--jobs --json"
# Encoding names in any case, also after "="; other tools' spellings where no name fits.
expect "orvik-font-cli generate --encoding G" "GB2312 GBK"
expect "orvik-font-cli generate --encoding=S" "SJIS"
expect "orvik-font-cli generate --encoding=" "ASCII GB2312 GBK SJIS UNICODE"
expect "orvik-font-cli fonts --encoding gb" "GB2312 GBK"
expect "orvik-font-cli generate --encoding shift-" "Shift_JIS"
expect "orvik-font-cli generate --encoding us" "US-ASCII"
# Families as the program lists them.
expect "orvik-font-cli generate --font Deja" "DejaVu Sans DejaVu Serif"
expect "orvik-font-cli generate --font=DejaVu\\ Se" "DejaVu Serif"
# Set names, and a set's value is no command.
expect "orvik-font-cli generate --set tgh" "tgh-1 tgh-2 tgh-3"
expect "orvik-font-cli fonts --set=g" "gb2312-1 gb2312-2"
expect "orvik-font-cli --set kana " "build dump encode export fonts generate inspect render sets strings"
# Values that cannot be guessed get nothing, not file names.
expect "orvik-font-cli --cell " ""
expect "orvik-font-cli dump font.bin --code " ""
expect "orvik-font-cli dump font.bin --char " ""
expect "orvik-font-cli export font.bin --c --name " ""
expect "orvik-font-cli build --jobs " ""
expect "orvik-font-cli build --ch" "--check"
expect "orvik-font-cli encode font.bin --st" "--strings-file"
# Paths: any file for output and text, font files (and folders) for --font-file.
expect "orvik-font-cli generate -o $fixture/" "FACE.OTF face.ttf fonts glyphs.csv labels.txt set.ttc"
expect "orvik-font-cli generate --text-file $fixture/l" "labels.txt"
# The files whose strings a custom set takes, and a recipe.
expect "orvik-font-cli generate --strings-from $fixture/" "fonts labels.txt"
expect "orvik-font-cli strings $fixture/l" "labels.txt"
expect "orvik-font-cli generate --font-file $fixture/" "FACE.OTF face.ttf fonts set.ttc"
expect "orvik-font-cli generate --font-file=$fixture/f" "face.ttf fonts"
# The font file a reading command takes, and the PNG that render writes.
expect "orvik-font-cli inspect $fixture/l" "labels.txt"
expect "orvik-font-cli dump --code 0x41 $fixture/s" "set.ttc"
expect "orvik-font-cli render $fixture/f -o $fixture/fa" "face.ttf"
expect "orvik-font-cli encode $fixture/s" "set.ttc"
expect "orvik-font-cli export $fixture/s --c -o $fixture/l" "labels.txt"
# Reports are CSV.
expect "orvik-font-cli generate --report $fixture/" "fonts glyphs.csv"

[ "$failures" -eq 0 ] || exit 1
echo "completion offers commands, options, encodings, families and paths where each belongs"
