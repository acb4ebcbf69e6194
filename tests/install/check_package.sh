#!/usr/bin/env bash
# The Debian package, made as `make package` makes it: its control fields, lintian, that it
# holds what `make install` installs plus the changelog, its copyright and changelog, dpkg -i,
# -r and -P in a root of their own (a dpkg database of its own, so the machine's is not
# touched), each removal leaving that root as it was.
# Usage: check_package.sh BUILD_DIR LICENSE VERSION
set -euo pipefail
build=$1 licence=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}
files_under() {
    (cd "$1" && find . -type f -o -type l) | cut -c2- | LC_ALL=C sort
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/orvik-font_"$version"-*_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack wrote no orvik-font_${version}-*_*.deb"

field() {
    dpkg-deb -f "$deb" "$1"
}
# The project's version with a Debian revision, as changelog.Debian.gz goes with.
package_version=$(field Version)
[[ $package_version =~ ^$version-[0-9][0-9a-z.+~]*$ ]] || fail "Version is '$package_version'"
maintainer=$(field Maintainer)
[[ $maintainer =~ ^[^\<\>@]+\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\>$ ]] ||
    fail "Maintainer '$maintainer' is not a name and an address"
grep -q 'libqt5widgets5' <<<"$(field Depends)" || fail "Depends lacks the Qt 5 runtime"
# Nothing to run on install or removal, nothing left in /etc.
dpkg-deb -e "$deb" "$work/control"
extra=$(ls "$work/control" | grep -vxE 'control|md5sums') || true
[ -z "$extra" ] || fail "the package has maintainer scripts or configuration files: $extra"

# Debian's own checks of a package: no error, no warning. (Outside Debian's archive a first
# upload closes no bug report.)
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" \
    >"$work/lintian" 2>&1 || fail "lintian: $(grep -E '^[EW]:' "$work/lintian" || cat "$work/lintian")"

# The package holds the installed tree under /usr, and the changelog.
DESTDIR=$work/tree cmake --install "$build" --prefix /usr --component Unspecified >/dev/null
expected=$(files_under "$work/tree"; echo /usr/share/doc/orvik-font/changelog.Debian.gz)
dpkg-deb -x "$deb" "$work/unpacked"
diff <(LC_ALL=C sort <<<"$expected") <(files_under "$work/unpacked") >&2 ||
    fail "the package's files (>) differ from the installed tree's (<)"

# copyright: the machine-readable format, with LICENSE's holder and text (continuation lines,
# "." for a blank one).
copyright=$work/unpacked/usr/share/doc/orvik-font/copyright
[ "$(head -n 1 "$copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright: no Format line"
holder=$(sed -n 's/^Copyright (c) //p' "$licence")
grep -qxF "Copyright: $holder" "$copyright" || fail "copyright: no 'Copyright: $holder'"
grep -qxF "License: Expat" "$copyright" || fail "copyright: no 'License: Expat'"
text=$(awk '/^$/ { paragraph = 1; next }
            paragraph && /^License: Expat$/ { body = 1; paragraph = 0; next }
            body && /^ / { sub(/^ /, ""); print ($0 == "." ? "" : $0); next }
            { body = 0; paragraph = 0 }' "$copyright")
[ "$text" = "$(sed -n '/^Permission/,$p' "$licence")" ] ||
    fail "copyright: the Expat licence text is not LICENSE's"

# changelog.Debian.gz: parses, and its latest entry is this version by the maintainer.
gzip -dc "$work/unpacked/usr/share/doc/orvik-font/changelog.Debian.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$package_version" ] ||
    fail "changelog: the latest entry is not version $package_version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] ||
    fail "changelog: the latest entry is not signed by the Maintainer"

# dpkg -i, -r, -i, -P. Dependencies are the machine's, not this root's: --force-depends.
root=$work/root
mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers}
touch "$root"/var/lib/dpkg/{status,available}
in_root() {
    dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends "$@" \
        >"$work/dpkg.out" 2>&1 || fail "dpkg $*: $(cat "$work/dpkg.out")"
}
tree() {
    (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print) | LC_ALL=C sort
}
before=$(tree)
for removal in -r -P; do
    in_root -i "$deb"
    changed=$(dpkg --root="$root" -V orvik-font 2>&1) || true
    [ -z "$changed" ] || fail "dpkg -V after dpkg -i: $changed"
    printed=$(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvik-font-cli" \
        --version)
    [ "$printed" = "orvik-font-cli $version" ] || fail "installed orvik-font-cli says '$printed'"
    in_root "$removal" orvik-font
    diff <(echo "$before") <(tree) >&2 || fail "dpkg $removal left the root changed (>)"
done
status=$(dpkg-query --root="$root" -W -f '${db:Status-Abbrev}' orvik-font 2>/dev/null) || true
[ -z "$status" ] || [ "$status" = "pn " ] || fail "after dpkg -P the package is '$status'"

echo "package checked: fields, files, copyright, changelog; dpkg -i, -r, -P leave no trace"
