#!/usr/bin/env bash
# Every command and long option that orvik-font-cli's help shows (its own and each command's)
# is in the manual page and the bash completion, and neither offers one the program lacks;
# after a command, the completion offers that command's options, no more and no fewer.
# Usage: check_cli_documented.sh CLI MANUAL_PAGE COMPLETION_FILE
set -euo pipefail
cli=$1 page=$2 completion=$3
export QT_QPA_PLATFORM=offscreen

# The words listed under "Arguments:" or "Commands:" (not their descriptions' wrapped lines),
# and the one after the program's name in a usage line.
help_commands() {
    awk '/^[A-Z][A-Za-z ]*:$/ { section = $0; next }
         /^$/ { section = "" }
         section ~ /^(Arguments|Commands):$/ && /^  [a-z]/ { print $1 }
         /^Usage: orvik-font-cli [a-z]/ { print $3 }' | sort -u
}

long_options() {
    grep -oE -- '--[a-z][a-z0-9]*(-[a-z0-9]+)*' | sort -u
}

# Present as a whole word: --font must not pass because --font-file is there.
mentions() {
    grep -qE -- "(^|[^a-z0-9-])$2([^a-z0-9-]|$)" <<<"$1"
}

# The long options of a help's option lines (not those its descriptions mention).
own_options() {
    awk '/^  -/' | sed -E 's/^  //; s/  .*$//' | long_options
}

# What the completion offers after "orvik-font-cli COMMAND --".
offered_options() {
    COMP_WORDS=(orvik-font-cli "$1" --)
    COMP_CWORD=2
    COMP_LINE="orvik-font-cli $1 --"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _orvik_font_cli orvik-font-cli -- "$1" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
}

help=$("$cli" --help)
commands=$(help_commands <<<"$help")
[ -n "$commands" ] || { echo "found no command in orvik-font-cli --help" >&2; exit 1; }
declare -A command_help
for command in $commands; do
    command_help[$command]=$("$cli" "$command" --help)
    help+=$'\n'${command_help[$command]}
done
options=$(long_options <<<"$help")

manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" | col -b)
script=$(<"$completion")

failures=0
missing() {
    echo "$1" >&2
    failures=$((failures + 1))
}
for command in $commands; do
    mentions "$manual" "orvik-font-cli $command" || missing "manual page: no synopsis of '$command'"
    mentions "$script" "$command" || missing "completion: no command '$command'"
done
for option in $options; do
    mentions "$manual" "$option" || missing "manual page: $option is not documented"
    mentions "$script" "$option" || missing "completion: $option is not offered"
done
for option in $(long_options <<<"$manual"); do
    grep -qxF -- "$option" <<<"$options" || missing "manual page: $option is not an option"
done
for option in $(long_options <<<"$script"); do
    grep -qxF -- "$option" <<<"$options" || missing "completion: $option is not an option"
done
# The named character sets that `sets` lists, offered for --set and described in the manual.
sets=$("$cli" sets | awk '{ print $1 }')
for set in $sets; do
    mentions "$manual" "$set" || missing "manual page: set $set is not described"
    mentions "$script" "$set" || missing "completion: set $set is not offered"
done

source /usr/share/bash-completion/bash_completion
source "$completion"
for command in $commands; do
    shown=$(own_options <<<"${command_help[$command]}")
    diff <(echo "$shown") <(offered_options "$command") >/dev/null ||
        missing "completion: after '$command' it offers $(offered_options "$command" | paste -sd ' '), not $(paste -sd ' ' <<<"$shown")"
done

[ "$failures" -eq 0 ] || exit 1
echo "commands:" $commands "- options:" $options "- sets:" $sets \
    "- all in the manual page and the completion"
