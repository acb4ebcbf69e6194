#!/bin/bash
# The command-line examples of README.md run verbatim, as a user of a fresh clone runs them
# after the build: from the clone's top folder, with the programs in build/ and the examples'
# texts in doc/examples/. They run in a folder of their own whose build/ and doc/ lead to this
# tree's, so what they write stays out of the sources. Each must succeed and write its output.
#
# The examples are the lines of the first ```sh block after the line
# "<!-- examples: run by tests/docs/check_readme_examples.sh -->".
#
# Usage: check_readme_examples.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=${1:?usage: check_readme_examples.sh SOURCE_DIR BUILD_DIR}
build_dir=${2:?usage: check_readme_examples.sh SOURCE_DIR BUILD_DIR}
readme=$source_dir/README.md

examples=$(awk '/<!-- examples: run by tests\/docs\/check_readme_examples.sh -->/ { marked = 1; next }
    marked && /^```sh$/ { inside = 1; next }
    inside && /^```$/ { exit }
    inside { print }' "$readme")
if [ -z "$examples" ]; then
    echo "README.md has no marked block of examples"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$(cd "$build_dir" && pwd)" "$work/build"
ln -s "$(cd "$source_dir" && pwd)/doc" "$work/doc"
cd "$work" || exit 1

status=0
while IFS= read -r line; do
    [ -z "$line" ] && continue
    if ! output=$(bash -c "$line" 2>&1); then
        echo "failed: $line"
        echo "$output"
        status=1
        continue
    fi
    # Each example writes the file its -o names.
    written=$(sed -n 's/.* -o \([^ ]*\).*/\1/p' <<<"$line")
    if [ -n "$written" ] && [ ! -s "$written" ]; then
        echo "wrote no $written: $line"
        status=1
    fi
done <<<"$examples"
[ "$status" = 0 ] && echo "$(grep -c . <<<"$examples") examples of README.md ran"
exit $status
