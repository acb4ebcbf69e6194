#!/usr/bin/env python3
"""CPU time of a UNICODE font file at 32 x 32 against a bare FreeType renderer (the floor).

For each face: the command line's CPU time (user + system, every thread, whole process) for
`orvik-font-cli generate --encoding UNICODE --font-file FILE --font FAMILY`, bench_floor's for
the same repertoire at the same pixel size on one thread, and their ratio.
- first: each run a fresh process, what a user waits for; the median of --runs runs, with
  wall time and peak memory (the largest resident set) of the command line.
- warm: a second generation in the same process (bench_generate --repeat 2) against the
  floor's second pass over the repertoire.
Each is measured with the fonts installed on this host (a user's desktop has hundreds of
faces, and the characters the face lacks are drawn with fallback faces among them) and with
the project's fonts only (bench/project-fonts.conf), or with one of them (--fonts).

    python3 bench/cpu_vs_floor.py [--build DIR] [--runs N] [--fonts installed|project|both]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import hostfaces  # noqa: E402

FACES = [
    ("Noto Serif CJK SC", hostfaces.path("notoSerifCjk")),
    ("AR PL UMing CN", hostfaces.path("uming")),
]
PIXEL_SIZE = 32  # 24 points at 96 dpi
PROJECT_FONTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "project-fonts.conf")
environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def run(command):
    """CPU seconds, wall seconds, peak resident MiB and standard output of one child."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             env=environment)
    output = child.stdout.read().decode()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("cpu_vs_floor: failed: " + " ".join(command))
    return usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss / 1024, output


def cpu_of(pattern, output):
    match = re.search(pattern, output)
    if not match:
        sys.exit("cpu_vs_floor: no CPU figure in:\n" + output)
    return float(match.group(1))


def measure(build, family, path, runs):
    with tempfile.TemporaryDirectory() as scratch:
        cli = [os.path.join(build, "orvik-font-cli"), "generate", "--encoding", "UNICODE",
               "--font-file", path, "--font", family, "-o", os.path.join(scratch, "x.bin"),
               "--quiet"]
        floor = [os.path.join(build, "bench_floor"), path, family, str(PIXEL_SIZE), "32", "32"]
        ours, theirs = [], []
        for _ in range(runs):  # in turn, so that a drift of the machine's speed hits both
            ours.append(run(cli))
            theirs.append(run(floor))
    cpu = statistics.median(r[0] for r in ours)
    floor_cpu = statistics.median(r[0] for r in theirs)
    wall = statistics.median(r[1] for r in ours)
    peak = statistics.median(r[2] for r in ours)
    print(f"{family}, first run: {cpu:.2f} s CPU, floor {floor_cpu:.2f} s, "
          f"ratio {cpu / floor_cpu:.2f}; wall {wall:.2f} s; peak {peak:.0f} MiB")

    generate = run([os.path.join(build, "bench_generate"), "--font-file", path,
                    "--font", family, "--repeat", "2"])[3]
    warm = cpu_of(r"warm: [0-9.]+ s \(cpu ([0-9.]+) s\)", generate)
    floor_warm = cpu_of(r"floor pass 2: .* cpu ([0-9.]+) s", run(floor + ["2"])[3])
    print(f"{family}, warm: {warm:.2f} s CPU, floor {floor_warm:.2f} s, "
          f"ratio {warm / floor_warm:.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--fonts", choices=["installed", "project", "both"], default="both")
    arguments = parser.parse_args()
    print(f"UNICODE 32 x 32 at {PIXEL_SIZE} pixels; CPU = user + system; "
          f"medians of {arguments.runs} runs")
    for fonts in ["installed", "project"]:
        if arguments.fonts not in (fonts, "both"):
            continue
        if fonts == "project":
            environment["FONTCONFIG_FILE"] = PROJECT_FONTS
        print(f"-- with the {fonts} fonts")
        for family, path in FACES:
            measure(arguments.build, family, path, arguments.runs)


if __name__ == "__main__":
    main()
