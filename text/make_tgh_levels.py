#!/usr/bin/env python3
"""Writes the three levels of the 2013 list of common Chinese characters as a C++ source.

Reads the Unihan property kTGH (values "2013:N", N the character's number in the list) from
Unihan_OtherMappings.txt(.bz2) and writes each level as one UTF-8 string in the list's order:
numbers 1-3500, 3501-6500 and 6501-8105. Run by the build; the data file is a build input only.

Usage: make_tgh_levels.py UNIHAN_OTHERMAPPINGS OUTPUT.cpp
"""
import bz2
import sys

LEVEL_ENDS = (3500, 6500, 8105)
CHARACTERS_PER_LINE = 40


def read_numbers(path):
    opener = bz2.open if path.endswith(".bz2") else open
    numbers = {}
    with opener(path, "rt", encoding="utf-8") as data:
        for line in data:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 3 or fields[1] != "kTGH" or not fields[0].startswith("U+"):
                continue
            character = chr(int(fields[0][2:], 16))
            for value in fields[2].split():
                year, _, number = value.partition(":")
                if year != "2013":
                    continue
                if int(number) in numbers:
                    sys.exit(f"{path}: kTGH number {number} given twice")
                numbers[int(number)] = character
    return numbers


def levels(numbers, path):
    missing = [n for n in range(1, LEVEL_ENDS[-1] + 1) if n not in numbers]
    if missing or len(numbers) != LEVEL_ENDS[-1]:
        sys.exit(f"{path}: expected kTGH numbers 1 to {LEVEL_ENDS[-1]} once each; "
                 f"{len(missing)} missing, {len(numbers)} found")
    starts = (1,) + tuple(end + 1 for end in LEVEL_ENDS[:-1])
    return ["".join(numbers[n] for n in range(start, end + 1))
            for start, end in zip(starts, LEVEL_ENDS)]


def cpp_literal_lines(text):
    for at in range(0, len(text), CHARACTERS_PER_LINE):
        yield '    "' + text[at:at + CHARACTERS_PER_LINE] + '"'


def write_source(level_texts, output):
    lines = ["// Made by text/make_tgh_levels.py from the Unihan property kTGH; do not edit.",
             "// Unicode data: Copyright (c) 1991-2022 Unicode, Inc.;"
             " terms in doc/unicode-data-license.txt.",
             '#include "text/tghlevels.h"', "", "namespace {", ""]
    for index, text in enumerate(level_texts, start=1):
        lines.append(f"// Level {index}: {len(text)} characters.")
        lines.append(f"const char kLevel{index}[] =")
        lines.extend(cpp_literal_lines(text))
        lines[-1] += ";"
        lines.append("")
    lines += ["} // namespace", "",
              "const char *tghLevelUtf8(int level) {",
              "    switch (level) {"]
    lines += [f"    case {index}:\n        return kLevel{index};"
              for index in range(1, len(level_texts) + 1)]
    lines += ["    default:", "        return nullptr;", "    }", "}", ""]
    with open(output, "w", encoding="utf-8") as source:
        source.write("\n".join(lines))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    path, output = sys.argv[1:]
    write_source(levels(read_numbers(path), path), output)


if __name__ == "__main__":
    main()
