#!/bin/bash
# Every C and C++ file of the tree laid out as .clang-format says: prints each file that
# differs and fails. With --fix (`make format`) it lays them out in place instead.
#
# The layout is that of clang-format 14 (Debian's clang-format package, in the Makefile's
# list): another major version lays some lines out differently, so with no clang-format 14
# the check reports itself skipped (exit 77) rather than fail on lines nobody wrote.
#
# Usage: check_format.sh [--fix] SOURCE_DIR
set -u
fix=0
if [ "${1:-}" = --fix ]; then
    fix=1
    shift
fi
source_dir=${1:?usage: check_format.sh [--fix] SOURCE_DIR}
cd "$source_dir" || exit 1

formatter=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null &&
        "$candidate" --version | grep -q 'version 14\.'; then
        formatter=$candidate
        break
    fi
done
if [ -z "$formatter" ]; then
    echo "clang-format 14 not found (make setup installs it): formatting not checked"
    exit 77
fi

# The files git knows of, tracked or new, or every file outside the build trees of a tree
# without git (a source archive).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
        '*.c' '*.h' '*.cpp' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
    mapfile -t files < <(find . \( -name 'build*' -o -name .git \) -prune -o -type f \
        \( -name '*.c' -o -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
fi

if [ "$fix" = 1 ]; then
    "$formatter" -i --style=file "${files[@]}"
    exit $?
fi
# One run over all the files; each difference is reported as FILE:LINE:COLUMN: error: ...
report=$("$formatter" --style=file --dry-run -Werror "${files[@]}" 2>&1)
formatter_status=$?
differing=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ -n "$differing" ]; then
    sed 's/$/ is not laid out as .clang-format says (make format lays it out)/' <<<"$differing"
    exit 1
fi
if [ "$formatter_status" -ne 0 ]; then
    echo "$report"
    exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
