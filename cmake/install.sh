#!/bin/sh
# `make install`: installs the build under PREFIX (staged under $DESTDIR when it is set) and
# records what it wrote for `make uninstall`: each file with its checksum, and each folder it
# had to create. The record is ours: any other install of the build (CPack's, a check's)
# rewrites CMake's install_manifest.txt, and must not be taken for this one.
# Usage: install.sh BUILD_DIR PREFIX RECORD
set -eu
build=$1 prefix=$2 record=$3

# Full paths in the record, whatever the working folder of a later uninstall.
absolute() {
    case $1 in
    /*) printf '%s' "$1" ;;
    *) printf '%s/%s' "$(pwd)" "$1" ;;
    esac | sed 's|/*$||'
}
prefix=$(absolute "$prefix")
destdir=
if [ -n "${DESTDIR:-}" ]; then
    destdir=$(absolute "$DESTDIR")
fi

# A rehearsal into a scratch folder shows which folders the install will create.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "${prefix:-/}" >/dev/null
created=$(cd "$scratch" && find . -mindepth 1 -type d | cut -c2- | while read -r folder; do
    [ -d "$destdir$folder" ] || echo "# folder: $destdir$folder"
done)

DESTDIR=$destdir cmake --install "$build" --prefix "${prefix:-/}"
# CMake lists the paths without DESTDIR.
{
    [ -z "$created" ] || echo "$created"
    awk -v destdir="$destdir" '{ print destdir $0 }' "$build/install_manifest.txt" |
        tr '\n' '\0' | xargs -0 -r sha256sum
} >"$record.new"
mv "$record.new" "$record"
