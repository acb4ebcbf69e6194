#!/usr/bin/env python3
"""Fails when a file includes a header of a folder its own folder may not use, or a library
links one of a folder its own may not use.

Usage: check_folder_layers.py SOURCE_DIR [--links FOLDER LIBRARY...]...

Each folder of the program has a layer: the folders it may include from (besides itself),
below it in LAYERS. The linker already refuses a call into a later core library; this also
catches what the linker cannot see: a header's inline code, and the command line's folders,
which are static libraries. A file belongs to the longest folder of LAYERS its path starts
with; a folder of C or C++ files that is in no layer is a failure too, so a new folder is
placed on purpose. tests/, bench/ and fuzz/ may use everything.

Each --links gives the project's libraries that FOLDER's library links, directly or through
another (tests/CMakeLists.txt works them out): each must be the library of a folder FOLDER
may use, or one those may use in turn, so that the window, say, links no command of the
command line, even one it never calls.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".c", ".cpp")
FREE = ("tests", "bench", "fuzz")

CORE = ["base", "fileio", "text", "format", "render", "fontfile", "device"]
LAYERS = {
    # The core, bottom up: each may use the ones before it that it links.
    "base": [],
    "fileio": ["base"],
    "text": ["base", "fileio"],
    "format": ["base", "fileio", "text", "device"],
    "render": ["base", "device"],
    "fontfile": ["base", "fileio", "text", "format", "render", "device"],
    "device": [],
    # The widget shells.
    "dialogs": ["base"],
    "picker": ["base", "dialogs", "render"],
    # The window opens recipes as build reads them, with the command line's options alone.
    "app": CORE + ["dialogs", "picker", "cli/options"],
    # The command line: its model, the read side, generate's options and recipes, the
    # commands that generate, then the table of commands.
    "cli/command": ["base", "fileio", "text"],
    "cli/read": ["base", "fileio", "text", "format", "device", "cli/command"],
    "cli/options": CORE + ["cli/command", "cli/read"],
    "cli/generate": CORE + ["cli/command", "cli/options"],
    "cli/build": CORE + ["cli/command", "cli/read", "cli/options", "cli/generate"],
    "cli": CORE + ["cli/command", "cli/read", "cli/options", "cli/generate", "cli/build"],
}


def folder_of(path):
    """The longest folder of LAYERS (or FREE) that path (a/b/c.h or a/b) lies in."""
    best = None
    for folder in list(LAYERS) + list(FREE):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def source_files(source_dir):
    for root, folders, files in os.walk(source_dir):
        relative = os.path.relpath(root, source_dir)
        if relative == ".":
            folders[:] = [f for f in folders if not f.startswith(("build", "."))]
            continue
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield relative, name


def faults(source_dir):
    found = []
    unplaced = set()
    for relative, name in source_files(source_dir):
        folder = folder_of(relative)
        if folder is None:
            unplaced.add(relative)
            continue
        if folder in FREE:
            continue
        with open(os.path.join(source_dir, relative, name), encoding="utf-8") as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            head = os.path.dirname(included)
            if not head:
                continue  # beside it, or through an include path of its own folder
            target = folder_of(head)
            if target is None or target in FREE or target == folder:
                continue
            if target not in LAYERS[folder]:
                found.append(f"{relative}/{name}: {folder}/ may not include {included}")
    found += [f"{folder}/: a folder of sources in no layer (tests/structure/"
              f"check_folder_layers.py)" for folder in sorted(unplaced)]
    return found


def library_folder(library):
    """The folder a library of the project is built from: orvik_cli_read is cli/read/."""
    name = library[len("orvik_"):]
    if name == "widgets":
        return "app"
    if name.startswith("cli_"):
        return "cli/" + name[len("cli_"):]
    return name


def reachable(folder):
    """The folders folder may use and those they may use in turn: what its library may link."""
    found = set()
    pending = list(LAYERS[folder])
    while pending:
        used = pending.pop()
        if used not in found:
            found.add(used)
            pending += LAYERS.get(used, [])
    return found


def link_faults(folder, libraries):
    allowed = reachable(folder) | {folder}
    return [f"{folder}/'s library links {library}, of {library_folder(library)}/, which "
            f"{folder}/ may not use" for library in libraries
            if library_folder(library) not in allowed]


def main(arguments):
    if not arguments or arguments[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = faults(arguments[0])
    groups = " ".join(arguments[1:]).split("--links")
    for group in groups[1:]:
        words = group.split()
        if not words or words[0] not in LAYERS:
            print(__doc__.strip(), file=sys.stderr)
            return 2
        found += link_faults(words[0], words[1:])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
