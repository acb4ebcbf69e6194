#!/usr/bin/env python3
"""The documents against the code, for the facts that go stale first.

- Packages: every Debian package a document names (in backticks) is one the Makefile
  installs (PACKAGES or FUZZ_PACKAGES): the documents point at that list, they do not keep
  one of their own.
- Ranges: each option range, worked out from the constant the code checks it with, is what
  the command line's --help, its manual page and the user guide say.
- Links: every link from one document to a file or a heading of the tree leads somewhere.
- Code spaces: the glyph count doc/file-format.md gives each code space is the count of a file
  the command line makes of it.
- Host faces: every package tests/support/hostfaces.def names is one the Makefile installs.
- Device budgets: every budget of tests/device/targets/budgets.txt, which the device checks
  enforce, is in device/README.md's table of figures, in a row that names its check.
- Folders: every folder of the layers tests/structure/check_folder_layers.py holds the code
  to is named in doc/architecture.md ("`cli/read/`"), so a new folder is described.

Usage: check_documented_facts.py SOURCE_DIR ORVIK_FONT_CLI
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import hostfaces  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "structure"))
import check_folder_layers  # noqa: E402

DOCUMENTS = ["README.md", "CONTRIBUTING.md", "bench/README.md", "device/README.md"]
# What a Debian package's name looks like among the backticked words of a document.
PACKAGE_NAME = re.compile(
    r"^(fonts-[a-z0-9.+-]+|lib[a-z0-9.+-]+-dev|[a-z0-9.+-]+-dev(-tools)?|gcc-[a-z0-9.+-]+|"
    r"qemu-[a-z-]+|qt[a-z0-9.+-]+-(dev|tools|l10n)[a-z0-9.+-]*|python3-[a-z0-9.+-]+|"
    r"clang(-format)?|g\+\+|cmake|lintian|xvfb|xdotool|simavr)$")


def makefile_packages(source, lists=("PACKAGES", "FUZZ_PACKAGES")):
    """The words of the Makefile's package lists (PACKAGES and FUZZ_PACKAGES)."""
    text = open(os.path.join(source, "Makefile"), encoding="utf-8").read().replace("\\\n", " ")
    packages = set()
    for name in lists:
        match = re.search(r"^%s\s*:?=(.*)$" % name, text, re.MULTILINE)
        if not match:
            sys.exit("Makefile: no %s list" % name)
        packages.update(match.group(1).split())
    return packages


def documents(source):
    paths = [os.path.join(source, name) for name in DOCUMENTS]
    paths += sorted(glob.glob(os.path.join(source, "doc", "*.md")))
    return [path for path in paths if os.path.exists(path)]


def check_packages(source):
    known = makefile_packages(source)
    problems = []
    for path in documents(source):
        text = open(path, encoding="utf-8").read()
        for word in sorted(set(re.findall(r"`([^`\s]+)`", text))):
            if PACKAGE_NAME.match(word) and word not in known:
                problems.append("%s names the package %s, which the Makefile does not install"
                                % (os.path.relpath(path, source), word))
    return problems


def constant(source, path, name):
    """The value of `constexpr ... name = value;` in a source file."""
    text = open(os.path.join(source, path), encoding="utf-8").read()
    match = re.search(r"constexpr\s+\w+\s+%s\s*=\s*([^;]+);" % name, text)
    if not match:
        sys.exit("%s: no constant %s (this check reads the ranges from it)" % (path, name))
    value = match.group(1).strip()
    if re.fullmatch(r"[0-9.]+", value):
        return value
    return constant(source, path, value.split("::")[-1])


def ranges(source):
    """(option, its range as the documents word it, where it is stated) from the code's
    limits. --help takes its ranges from the parser's limits (cli/command/numberoption.h);
    it leaves those of the resolution and the thread count to the manual."""
    limits = "fontfile/generationsettings.h"
    smallest_cell = constant(source, limits, "kSmallestCellSide")
    largest_cell = constant(source, "format/fontformat.h", "kLargestCellSide")
    largest_size = constant(source, limits, "kLargestPointSize")
    largest_shift = constant(source, limits, "kLargestShift")
    scale = "cli/read/readcommands.cpp"
    options = "cli/options/generateoptions.h"
    both = ("orvik-font-cli --help", "doc/orvik-font-cli.1")
    return [
        ("--cell", "%s to %s" % (smallest_cell, largest_cell), both),
        ("--size", "0 to %s" % largest_size, both),
        ("--shift-up", "-%s to %s" % (largest_shift, largest_shift), both),
        ("--dpi", "%s to %s" % (constant(source, options, "kLowestDotsPerInch"),
                                constant(source, options, "kHighestDotsPerInch")), both[1:]),
        ("--threads", "1 to %s" % constant(source, options, "kMostRenderThreads"), both[1:]),
        ("--scale", "%s to %s" % (constant(source, scale, "kSmallestScale"),
                                  constant(source, scale, "kLargestScale")), both),
    ]


def help_text(cli):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    text = ""
    for command in ("generate", "render"):
        text += subprocess.run([cli, command, "--help"], capture_output=True, text=True,
                               env=environment).stdout
    # --help wraps its lines; a range may sit across two.
    return re.sub(r"\s+", " ", text)


def manual_text(source):
    text = open(os.path.join(source, "doc", "orvik-font-cli.1"), encoding="utf-8").read()
    return re.sub(r"\s+", " ", text.replace("\\-", "-"))


def check_ranges(source, cli):
    places = {"orvik-font-cli --help": help_text(cli),
              "doc/orvik-font-cli.1": manual_text(source)}
    guide = os.path.join(source, "doc", "user-guide.md")
    problems = []
    for option, worded, stated_in in ranges(source):
        for place in stated_in:
            if worded not in places[place]:
                problems.append("%s does not give %s as %s" % (place, option, worded))
    # The window's cell: the user guide says what its spin boxes take.
    if os.path.exists(guide):
        cell = "%s to %s" % (constant(source, "fontfile/generationsettings.h",
                                      "kSmallestCellSide"),
                             constant(source, "format/fontformat.h", "kLargestCellSide"))
        if cell not in re.sub(r"\s+", " ", open(guide, encoding="utf-8").read()):
            problems.append("doc/user-guide.md does not give the cell as %s" % cell)
    return problems


def anchors(path):
    """The anchors of a Markdown file's headings, as GitHub makes them."""
    found = set()
    fence = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            fence = not fence
        if not fence and line.startswith("#"):
            title = line.lstrip("#").strip().lower()
            found.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return found


def check_links(source):
    problems = []
    paths = documents(source) + [os.path.join(source, "CHANGELOG.md")]
    for path in paths:
        if not os.path.exists(path):
            continue
        text = open(path, encoding="utf-8").read()
        for link in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:", link):
                continue
            target, _, anchor = link.partition("#")
            target = os.path.normpath(os.path.join(os.path.dirname(path), target)) if target else path
            where = os.path.relpath(path, source)
            if not os.path.exists(target):
                problems.append("%s links to %s, which does not exist" % (where, link))
            elif anchor and target.endswith(".md") and anchor not in anchors(target):
                problems.append("%s links to %s, a heading that does not exist" % (where, link))
    return problems


def check_code_spaces(source, cli):
    """The table of doc/file-format.md's "A code-space file" against files made of each."""
    text = open(os.path.join(source, "doc", "file-format.md"), encoding="utf-8").read()
    rows = re.findall(r"^\| (ASCII|GB2312|GBK|SJIS|UNICODE) \| [0-9,]+ \| .* \| ([0-9,]+) \|$",
                      text, re.MULTILINE)
    if len(rows) != 5:
        return ["doc/file-format.md: no table of the five code spaces' glyph counts"]
    if hostfaces.missing("dejaVuSans"):
        print("code spaces not checked: " + hostfaces.missing("dejaVuSans"))
        return []
    problems = []
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "font.bin")
        for encoding, documented in rows:
            subprocess.run([cli, "generate", "-o", output, "--encoding", encoding, "--cell",
                            "10x10", "--size", "6", "--quiet", "--font-file",
                            hostfaces.path("dejaVuSans")], check=True, env=environment,
                           capture_output=True)
            with open(output, "rb") as file:
                header = file.read(15)
            made = header[13] << 8 | header[14]  # the glyph count, high byte first
            if made != int(documented.replace(",", "")):
                problems.append("doc/file-format.md gives %s %s glyphs; a file of it has %d"
                                % (encoding, documented, made))
    return problems


def check_host_faces(source):
    known = makefile_packages(source, ("PACKAGES", "BENCH_PACKAGES"))
    return ["tests/support/hostfaces.def names %s (%s), which the Makefile does not install"
            % (package, name) for name, (package, _) in sorted(hostfaces.FACES.items())
            if package not in known]


def check_device_budgets(source):
    budgets = os.path.join(source, "tests", "device", "targets", "budgets.txt")
    readme = open(os.path.join(source, "device", "README.md"), encoding="utf-8").read()
    rows = [line for line in readme.partition("## Size, stack and cycles")[2].splitlines()
            if line.startswith("| ")]
    problems = []
    for line in open(budgets, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        name, limit, unit, check = line.split()
        worded = re.compile(r"(?<![\d.])(?<!\d,)%s(?!\d|,\d)" % format(int(limit), ","))
        if not any("`%s`" % check in row and worded.search(row) for row in rows):
            problems.append("device/README.md gives no %s of %s %s (%s) in a row of %s"
                            % (name, format(int(limit), ","), unit, "budgets.txt", check))
    return problems


def check_folders(source):
    architecture = open(os.path.join(source, "doc", "architecture.md"), encoding="utf-8").read()
    return ["doc/architecture.md does not name %s/, a folder of the code's layers" % folder
            for folder in sorted(check_folder_layers.LAYERS)
            if os.path.isdir(os.path.join(source, folder))
            and "`%s/`" % folder not in architecture]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, cli = sys.argv[1], sys.argv[2]
    problems = check_packages(source) + check_ranges(source, cli) + check_links(source)
    problems += check_code_spaces(source, cli) + check_host_faces(source)
    problems += check_device_budgets(source) + check_folders(source)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("the documents' packages, option ranges, links, code spaces, device budgets and "
          "folders agree with the tree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
