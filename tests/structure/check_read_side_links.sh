#!/bin/bash
# The read side links the format library alone: none of the given binaries (the format
# library, the fuzz targets, the reader's tests) may need the renderer, the generator,
# FreeType or fontconfig itself, nor load the renderer, the generator or fontconfig at all.
# (Qt Gui's text shaping loads FreeType whoever links Qt Gui, so FreeType is only checked
# as a direct need.)
#
# Usage: check_read_side_links.sh BINARY...
set -u
status=0
for binary in "$@"; do
    needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    loaded=$(ldd "$binary")
    for library in liborvik_render liborvik_fontfile libfreetype libfontconfig; do
        if grep -q "^$library\." <<<"$needed"; then
            echo "$binary needs $library"
            status=1
        fi
    done
    for library in liborvik_render liborvik_fontfile libfontconfig; do
        if grep -q "$library\." <<<"$loaded"; then
            echo "$binary loads $library"
            status=1
        fi
    done
done
exit $status
