#!/bin/sh
# `make uninstall`: removes what the last `make install` wrote, as install.sh recorded it,
# then the folders of our own (those named orvik-font, and below them) it leaves empty. A file
# that a package owns now, or that changed since, is not ours to remove: it stays, and says so.
# Usage: uninstall.sh RECORD
set -u
record=$1
me=orvik-font

if [ ! -s "$record" ]; then
    echo "$me: nothing to uninstall: no make install is recorded in $record"
    exit 0
fi
root=$(sed -n '1s/^# root: //p' "$record")

# Removes the folders from DIR up to the prefix that are empty and named orvik-font or are
# below such a folder.
prune() {
    dir=$1
    while [ "${dir#"$root"/}" != "$dir" ]; do
        case /${dir#"$root"/}/ in
        */$me/*) rmdir "$dir" 2>/dev/null || return 0 ;;
        *) return 0 ;;
        esac
        dir=$(dirname "$dir")
    done
}

left=$record.left
: >"$left"
removed=0 kept=0
while read -r sum path; do
    [ "$sum" != "#" ] || continue
    [ -e "$path" ] || [ -L "$path" ] || continue
    if owner=$(dpkg-query -S "$path" 2>/dev/null); then
        echo "kept $path: the package ${owner%%:*} owns it"
        kept=$((kept + 1))
    elif [ "$(sha256sum <"$path" | cut -d' ' -f1)" != "$sum" ]; then
        echo "kept $path: changed since make install"
        kept=$((kept + 1))
    elif rm -f "$path"; then
        echo "removed $path"
        removed=$((removed + 1))
        prune "$(dirname "$path")"
    else
        echo "$sum  $path" >>"$left"
    fi
done <"$record"

if [ -s "$left" ]; then
    # What could not be removed stays recorded, so a second try (as root) finds it.
    { head -n 1 "$record"; cat "$left"; } >"$record.new"
    rm -f "$left"
    mv "$record.new" "$record"
    echo "$me: could not remove $(($(wc -l <"$record") - 1)) files; they stay in $record" >&2
    exit 1
fi
rm -f "$left" "$record"
if [ "$removed" -eq 0 ] && [ "$kept" -eq 0 ]; then
    echo "$me: nothing to uninstall: the files the last make install wrote are gone"
fi
