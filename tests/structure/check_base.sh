#!/bin/bash
# base/ is the bottom of the tree: every layer may include it, so it includes nothing of the
# project but itself. And its Result is [[nodiscard]]: a call that drops one fails to compile
# with warnings as errors, while the same call that looks at it compiles.
#
# Usage: check_base.sh SOURCE_DIR CXX FLAGS_FILE (the compiler's flags for a Qt Core file,
# one a line)
set -u
source_dir=${1:?usage: check_base.sh SOURCE_DIR CXX FLAGS_FILE}
compiler=${2:?usage: check_base.sh SOURCE_DIR CXX FLAGS_FILE}
flags_file=${3:?usage: check_base.sh SOURCE_DIR CXX FLAGS_FILE}
status=0

while IFS= read -r line; do
    echo "base/ includes a header of another folder: $line"
    status=1
done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$source_dir"/base/* |
    grep -v '#[[:space:]]*include[[:space:]]*"base/')

mapfile -t flags <"$flags_file"
probe=$(mktemp --suffix=.cpp)
trap 'rm -f "$probe"' EXIT
cat >"$probe" <<'PROBE'
#include "base/result.h"
Result<int> number() { return 1; }
Result<void> done() { return {}; }
int main() {
#ifdef DROP
    DROP();
    return 0;
#else
    return number().ok() && done().ok() ? 0 : 1;
#endif
}
PROBE
compile() {
    "$compiler" -std=c++17 -fPIC -fsyntax-only -Wall -Werror "-I$source_dir" "${flags[@]}" "$@" \
        "$probe" 2>&1
}
if ! output=$(compile); then
    echo "a call that looks at its Result does not compile:"
    echo "$output"
    status=1
fi
for dropped in number done; do
    if output=$(compile "-DDROP=$dropped"); then
        echo "a call that drops its Result compiles ($dropped): Result is not [[nodiscard]]"
        status=1
    elif ! grep -q nodiscard <<<"$output"; then
        echo "a dropped Result fails to compile, but not for being dropped ($dropped):"
        echo "$output"
        status=1
    fi
done
exit $status
