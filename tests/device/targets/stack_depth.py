#!/usr/bin/env python3
"""The deepest stack of each public function of the reader, from GCC's call graph.

stack_depth.py [--entry NAME]... FILE.ci...

Each FILE.ci comes from compiling a source of device/ with -fcallgraph-info=su: every function
with its frame and its calls; the files together are one graph (the LVGL driver's calls into
the reader reach the reader's frames). The reader's own calls through a function pointer are
resolved by the table below; the remaining ones are the caller's callbacks, counted as 0 bytes
(their own frames come on top), and so are LVGL's functions. Prints one line per public
function (orvik_font_...), or per --entry given, deepest first; exits 1 when the graph holds a
call this script cannot follow.
"""

import re
import sys

# The reader's calls through its own function pointers: caller -> what it may call.
INTERNAL_POINTERS = {
    "walk_row": ["every_pixel", "send_run", "store_levels"],
    "lay_out": ["draw_at_pen"],
}
# Calls that reach the caller's callbacks (the read callback, pixel, row; the map's read).
CALLBACK_CALLERS = {"read_bytes", "every_pixel", "send_run", "map_read"}
# Library routines: their frames are small and not in the graph.
LIBRARY = {"memcpy", "memset", "memcmp", "__aeabi_uidivmod", "__aeabi_uidiv", "__aeabi_idiv"}


def short(title):
    return title.rsplit(":", 1)[-1]


def parse(text):
    frames, calls = {}, {}
    for match in re.finditer(r'node: \{ title: "([^"]+)" label: "[^\\"]*\\n[^\\"]*\\n(\d+) bytes', text):
        frames[short(match.group(1))] = int(match.group(2))
    for match in re.finditer(r'edge: \{ sourcename: "([^"]+)" targetname: "([^"]+)"', text):
        calls.setdefault(short(match.group(1)), []).append(short(match.group(2)))
    return frames, calls


def deepest(name, frames, calls, seen=()):
    if name in seen:
        raise ValueError("recursion through " + name)
    best = 0
    for callee in calls.get(name, []):
        if callee == "__indirect_call":
            if name in INTERNAL_POINTERS:
                targets = INTERNAL_POINTERS[name]
            elif name in CALLBACK_CALLERS:
                continue
            else:
                raise ValueError("a call through a pointer in " + name)
        elif callee in LIBRARY or callee.startswith("lv_"):
            continue  # a library's or LVGL's own
        else:
            targets = [callee]
        for target in targets:
            if target not in frames:
                raise ValueError("no frame for " + target)
            best = max(best, deepest(target, frames, calls, seen + (name,)))
    return frames[name] + best


def main():
    arguments = sys.argv[1:]
    entries = [arguments[i + 1] for i, word in enumerate(arguments[:-1]) if word == "--entry"]
    files = [word for i, word in enumerate(arguments)
             if word != "--entry" and (i == 0 or arguments[i - 1] != "--entry")]
    frames, calls = {}, {}
    for path in files:
        with open(path, encoding="utf-8") as file:
            more_frames, more_calls = parse(file.read())
        frames.update(more_frames)
        for caller, callees in more_calls.items():
            calls.setdefault(caller, []).extend(callees)
    try:
        depths = {name: deepest(name, frames, calls) for name in frames
                  if (name in entries if entries else name.startswith("orvik_font_"))}
    except ValueError as problem:
        print("stack_depth.py: " + str(problem), file=sys.stderr)
        return 1
    for name, depth in sorted(depths.items(), key=lambda item: (-item[1], item[0])):
        print(f"{depth:5d} bytes  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
