#!/bin/sh
# `make install`: installs the build under PREFIX (staged under $DESTDIR when it is set) and
# records what it wrote, a checksum and the full path a line, for `make uninstall`. The record
# is ours: CPack rewrites the build's install_manifest.txt with the package's paths, and
# another install of the same build must not be taken for this one.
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
if [ -n "${DESTDIR:-}" ]; then
    DESTDIR=$(absolute "$DESTDIR")
    export DESTDIR
fi

cmake --install "$build" --prefix "${prefix:-/}"
# CMake lists the paths without DESTDIR.
{
    echo "# root: ${DESTDIR:-}$prefix"
    awk -v destdir="${DESTDIR:-}" '{ print destdir $0 }' "$build/install_manifest.txt" |
        tr '\n' '\0' | xargs -0 -r sha256sum
} >"$record.new"
mv "$record.new" "$record"
