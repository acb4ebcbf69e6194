# The host's font files for the shell checks, from hostfaces.def (the one list of them).
# Source it, then:
#   host_face NAME          prints the face's file
#   require_faces NAME...   exits 77 (skipped), naming the Debian packages, unless every face
#                           given is installed
hostfaces_def="$(dirname "${BASH_SOURCE[0]}")/hostfaces.def"

host_face_field() { # host_face_field NAME FIELD (1 the package, 2 the file)
    sed -n "s/^HOST_FACE($1, \"\([^\"]*\)\", \"\([^\"]*\)\")\$/\\$2/p" "$hostfaces_def"
}

host_face() {
    local file
    file=$(host_face_field "$1" 2)
    [ -n "$file" ] || { echo "hostfaces.sh: no face $1 in $hostfaces_def" >&2; exit 2; }
    echo "$file"
}

require_faces() {
    local name missing=()
    for name in "$@"; do
        [ -f "$(host_face "$name")" ] ||
            missing+=("$(host_face "$name") is not installed (Debian package $(host_face_field "$name" 1))")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local IFS=';'
        echo "skipped: ${missing[*]}"
        exit 77
    fi
}
