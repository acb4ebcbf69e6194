#!/usr/bin/env python3
"""Fails when the files of a folder depend on one another in a circle.

Usage: check_file_cycles.py SOURCE_DIR FOLDER...

A file and its header are one node (a.h and a.cpp); a node depends on every other node of the
same folder whose header it includes ("folder/name.h", or "name.h" beside it). A function
declared in one header and defined in another file needs that header, so a call across
files shows here as an include too. Prints each circle found, one line each.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".c", ".cpp")


def node_of(file_name):
    return os.path.splitext(file_name)[0]


def dependencies(source_dir, folder):
    """Each node of the folder, with the nodes of the same folder it includes."""
    path = os.path.join(source_dir, folder)
    files = [f for f in sorted(os.listdir(path)) if f.endswith(SOURCE_SUFFIXES)]
    nodes = {node_of(f) for f in files}
    edges = {node: set() for node in nodes}
    for file_name in files:
        with open(os.path.join(path, file_name), encoding="utf-8") as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            head, name = os.path.split(included)
            if head not in ("", folder):
                continue
            target = node_of(name)
            if target in nodes and target != node_of(file_name):
                edges[node_of(file_name)].add(target)
    return edges


def circles(edges):
    """One circle through each group of nodes that reach one another (Tarjan's components)."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(circle_in(edges, set(component)))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def circle_in(edges, component):
    """A path from the component's first node back to itself inside the component."""
    start = min(component)
    paths = {start: [start]}
    frontier = [start]
    while frontier:
        following = []
        for node in frontier:
            for target in sorted(edges[node] & component):
                if target == start:
                    return paths[node] + [start]
                if target not in paths:
                    paths[target] = paths[node] + [target]
                    following.append(target)
        frontier = following
    return [start]


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source_dir, folders = arguments[0], arguments[1:]
    failed = False
    for folder in folders:
        for circle in circles(dependencies(source_dir, folder)):
            failed = True
            print(f"{folder}/: circle of files: {' -> '.join(circle)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
