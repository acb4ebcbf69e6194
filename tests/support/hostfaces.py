"""The host's font files for the Python checks, from hostfaces.def (the one list of them)."""
import os
import re
import sys

_DEF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hostfaces.def")
with open(_DEF, encoding="utf-8") as _file:
    # name -> (Debian package, file)
    FACES = {name: (package, path) for name, package, path in re.findall(
        r'^HOST_FACE\((\w+), "([^"]+)", "([^"]+)"\)$', _file.read(), re.M)}


def path(name):
    """The face's file."""
    return FACES[name][1]


def missing(*names):
    """Each face given that is not installed, with its Debian package; empty when none."""
    return "; ".join(f"{path(name)} is not installed (Debian package {FACES[name][0]})"
                     for name in names if not os.path.isfile(path(name)))


def require(*names):
    """Exits 77 (skipped), naming the Debian packages, unless every face given is installed."""
    if missing(*names):
        print("skipped: " + missing(*names))
        sys.exit(77)
