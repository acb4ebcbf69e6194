#!/usr/bin/env bash
# `make install` and `make uninstall` through the scripts those targets run, into a temporary
# DESTDIR: uninstall removes what install wrote, files and the folders it created, and keeps a
# file a package owns now, a file changed since, and a user's file in our folder; what it
# could not remove stays recorded for a second try.
# Usage: check_uninstall.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}
stage=$work/stage record=$work/record
files_in_stage() {
    (cd "$stage" && find . -type f -o -type l) | cut -c2- | LC_ALL=C sort
}
uninstall() {
    PATH=$work/bin:$PATH sh "$source/cmake/uninstall.sh" "$record"
}

# A package that owns bin/orvik-font now, as dpkg -i over the same prefix would make it.
mkdir -p "$work/bin" "$stage"
cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
[ "\$1 \$2" = "-S $stage/usr/bin/orvik-font" ] && echo "orvik-font: \$2" && exit 0
exit 1
STUB
chmod +x "$work/bin/dpkg-query"

# Relative DESTDIR and a trailing slash on the prefix: the record holds full paths anyway.
(cd "$work" && DESTDIR=stage sh "$source/cmake/install.sh" "$build" /usr/ "$record" >/dev/null)
installed=$(files_in_stage)
[ "$(grep -vc '^#' "$record")" -eq "$(wc -l <<<"$installed")" ] ||
    fail "the record does not list every installed file"

echo "# mine" >>"$stage/usr/share/bash-completion/completions/orvik-font-cli"
echo "notes" >"$stage/usr/share/orvik-font/device/notes.txt"
output=$(uninstall) || fail "uninstall failed: $output"
grep -qx "kept $stage/usr/bin/orvik-font: the package orvik-font owns it" <<<"$output" ||
    fail "uninstall did not keep the package's file: $output"
grep -qx "kept $stage/usr/share/bash-completion/completions/orvik-font-cli: changed since make install" \
    <<<"$output" || fail "uninstall did not keep the changed file: $output"
left=$(printf '%s\n' /usr/bin/orvik-font /usr/share/bash-completion/completions/orvik-font-cli \
    /usr/share/orvik-font/device/notes.txt | LC_ALL=C sort)
[ "$(files_in_stage)" = "$left" ] || fail "uninstall left: $(files_in_stage)"
# The folders install created are gone, but for those that hold what stays.
empty=$(cd "$stage" && find . -type d -empty)
[ -z "$empty" ] || fail "uninstall left empty folders: $empty"
[ ! -e "$record" ] || fail "the record outlived the uninstall"

# A file that cannot be removed (no permission, say) stays recorded with its folders, and a
# second try removes them.
rm -rf "$stage" "$work/bin/dpkg-query" && mkdir "$stage"
DESTDIR=$stage sh "$source/cmake/install.sh" "$build" /usr "$record" >/dev/null
cat >"$work/bin/rm" <<STUB
#!/bin/sh
[ "\$2" = "$stage/usr/bin/orvik-font-cli" ] && echo "rm: Permission denied" >&2 && exit 1
exec /bin/rm "\$@"
STUB
chmod +x "$work/bin/rm"
! output=$(uninstall 2>&1) || fail "uninstall succeeded though a file stayed: $output"
[ "$(files_in_stage)" = /usr/bin/orvik-font-cli ] || fail "uninstall left: $(files_in_stage)"
rm "$work/bin/rm"
output=$(uninstall) || fail "the second try failed: $output"
[ -z "$(ls -A "$stage")" ] || fail "the second try left: $(cd "$stage" && find .)"

# Nothing recorded: said, and not an error.
output=$(uninstall) || fail "a second uninstall failed: $output"
[ "$output" = "orvik-font: nothing to uninstall: no make install is recorded in $record" ] ||
    fail "a second uninstall said: $output"

echo "uninstall removes what install wrote, and keeps what is not ours to remove"
