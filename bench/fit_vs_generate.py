#!/usr/bin/env python3
"""CPU time of `generate --fit` against one generation of the same file.

For each face: GB2312 in a 16 x 16 cell, fitted (`--fit`), and the plain generation with the
`--size` and `--shift-up` the fit printed, run in turn (a drift of the machine's speed hits
both); CPU = user + system of the whole process, every thread. Prints the medians of --runs
runs, their ratio (the goal: at most 2), the fit found, and whether the two files are
byte for byte the same (they must be).

    python3 bench/fit_vs_generate.py [--build DIR] [--runs N]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import hostfaces  # noqa: E402

FACES = [
    ("WenQuanYi Zen Hei", hostfaces.path("wenQuanYiZenHei")),
    ("AR PL UMing CN", hostfaces.path("uming")),
    ("Noto Sans CJK SC", hostfaces.path("notoSansCjk")),
]


def run(command):
    """CPU seconds and standard output of one child."""
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    output = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("fit_vs_generate: failed: " + " ".join(command))
    return usage.ru_utime + usage.ru_stime, output


def read(path):
    with open(path, "rb") as file:
        return file.read()


def measure(build, family, path, runs):
    with tempfile.TemporaryDirectory() as scratch:
        fitted_file = os.path.join(scratch, "fit.bin")
        plain_file = os.path.join(scratch, "plain.bin")
        common = [os.path.join(build, "orvik-font-cli"), "generate", "--encoding", "GB2312",
                  "--cell", "16x16", "--font-file", path, "--font", family, "--quiet"]
        output = run(common + ["-o", fitted_file, "--fit"])[1]
        match = re.search(r"fitted: (--size (\S+) --shift-up (\S+))$", output.strip())
        if not match:
            sys.exit("fit_vs_generate: no fit in:\n" + output)
        pinned = match.group(1).split()
        fits, plains = [], []
        for _ in range(runs):
            fits.append(run(common + ["-o", fitted_file, "--fit"])[0])
            plains.append(run(common + ["-o", plain_file] + pinned)[0])
        same = read(fitted_file) == read(plain_file)
    fit = statistics.median(fits)
    plain = statistics.median(plains)
    ratios = sorted(f / p for f, p in zip(fits, plains))
    print(f"{family}: {match.group(1)}; fit {fit:.2f} s CPU, one generation {plain:.2f} s, "
          f"ratio {fit / plain:.2f} (paired runs {ratios[0]:.2f} to {ratios[-1]:.2f}); "
          f"same bytes: {'yes' if same else 'NO'}")
    return same


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    print(f"GB2312 16 x 16; CPU = user + system; medians of {arguments.runs} runs")
    same = [measure(arguments.build, family, path, arguments.runs) for family, path in FACES
            if os.path.exists(path)]
    sys.exit(0 if all(same) else 1)


if __name__ == "__main__":
    main()
