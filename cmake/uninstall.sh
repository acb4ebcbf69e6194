#!/bin/sh
# `make uninstall`: removes what the last `make install` wrote, as install.sh recorded it: its
# files, then the folders it created, once empty. A file that a package owns now, or that
# changed since, is not ours to remove: it stays, and says so, and so does its folder.
# Usage: uninstall.sh RECORD
set -u
record=$1
me=orvik-font

if [ ! -s "$record" ]; then
    echo "$me: nothing to uninstall: no make install is recorded in $record"
    exit 0
fi

left=$record.left folders_left=$record.folders
: >"$left"
: >"$folders_left"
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
    else
        echo "$sum  $path" >>"$left"
    fi
done <"$record"

# Deepest first: a folder's own folders sort after it.
sed -n 's/^# folder: //p' "$record" | LC_ALL=C sort -r | while read -r folder; do
    [ -d "$folder" ] || continue
    if [ -n "$(ls -A "$folder")" ]; then
        echo "kept $folder/: not empty"
        echo "# folder: $folder" >>"$folders_left"
    elif rmdir "$folder"; then
        echo "removed $folder/"
    else
        echo "# folder: $folder" >>"$left"
    fi
done

if [ -s "$left" ]; then
    # What could not be removed stays recorded, with the folders it keeps, so a second try
    # (as root) finds it.
    echo "$me: could not remove $(wc -l <"$left") files and folders; they stay in $record" >&2
    cat "$folders_left" "$left" >"$record"
    rm -f "$left" "$folders_left"
    exit 1
fi
rm -f "$left" "$folders_left" "$record"
if [ "$removed" -eq 0 ] && [ "$kept" -eq 0 ]; then
    echo "$me: nothing to uninstall: the files the last make install wrote are gone"
fi
