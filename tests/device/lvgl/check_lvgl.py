#!/usr/bin/env python3
"""The LVGL font driver against render, level by level.

    check_lvgl.py CLI LVGL2PGM WORK

Generates GB2312, GBK, SJIS, UNICODE and ASCII files (code spaces and custom sets, odd and
even cells, dense and sparse indexes, 4, 2 and 1 bits a pixel), exports the Unicode map of each double-byte one, and draws texts with
LVGL2PGM (an lv_label on a headless LVGL display) through the reader's callback and from
memory, and with the command line's render: every level must be the same, and through the
callback each glyph must be one read of its whole bitmap. LVGL's blending
leaves a grey up to 1 below level x 17, which lvgl2pgm takes to its level. The one tolerance:
where the ink of two glyphs overlaps (a glyph inked past its advance), render keeps the
higher level and LVGL blends one glyph over the other; such a pixel must be that composite of
render's level and a lower one, and is counted apart. Also: a fallback font draws what
the file lacks, a map of another file or a baseline outside the cell is refused, and the
baseline moves none of the file's own glyphs. Exit status 77 (skipped) when
LVGL2PGM was not built (no LVGL sources).
"""
import os
import re
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import hostfaces  # noqa: E402

UMING = hostfaces.path("uming")
NOTO_CJK = hostfaces.path("notoSansCjk")

# Texts of every file: letters, CJK, a space, a line feed, and characters some files lack
# (drawn as gaps). No carriage return and no other control character: LVGL's text rules
# differ from render's there (see device/README.md).
CHINESE = "Ab z\u4E2D\u6587\n\u6C49\u5B57 x\u20AC\u3042y\n\u9F98\uFF01"
JAPANESE = "Ab z\u3042\u30A2\uFF71\n\u6F22\u5B57 \uFF5E\u4E2Dq\n\u20AC!"
LATIN = "Hello, world!\n~ {x}"

# name, generate's arguments, text
FILES = [
    ("GB2312", ["--encoding", "GB2312", "--cell", "16x16", "--size", "12"], CHINESE),
    ("GB2312 custom 13x15", ["--encoding", "GB2312", "--cell", "13x15", "--size", "12",
                              "--text", CHINESE[:12]], CHINESE),
    ("GBK", ["--encoding", "GBK", "--cell", "15x16", "--size", "12"], CHINESE),
    ("GBK custom", ["--encoding", "GBK", "--cell", "16x16", "--size", "12",
                    "--text", CHINESE], CHINESE),
    ("SJIS", ["--encoding", "SJIS", "--cell", "13x14", "--size", "11"], JAPANESE),
    ("SJIS custom", ["--encoding", "SJIS", "--cell", "16x16", "--size", "12",
                     "--text", JAPANESE[:14]], JAPANESE),
    ("UNICODE", ["--encoding", "UNICODE", "--cell", "12x12", "--size", "10"], CHINESE + JAPANESE),
    ("UNICODE custom", ["--encoding", "UNICODE", "--cell", "11x13", "--size", "10",
                        "--text", CHINESE], CHINESE),
    ("ASCII", ["--encoding", "ASCII", "--cell", "10x17", "--size", "12"], LATIN),
    # The other forms of the file: a sparse index, 2 and 1 bits a pixel (LVGL's A2 and A1).
    ("GB2312 sparse 2-bit 13x15", ["--encoding", "GB2312", "--cell", "13x15", "--size", "12",
                                   "--index", "sparse", "--bpp", "2"], CHINESE),
    ("GBK custom sparse", ["--encoding", "GBK", "--cell", "16x16", "--size", "12",
                           "--text", CHINESE, "--index", "sparse"], CHINESE),
    ("SJIS custom 1-bit 11x12", ["--encoding", "SJIS", "--cell", "11x12", "--size", "10",
                                 "--text", JAPANESE, "--bpp", "1"], JAPANESE),
    ("UNICODE sparse 1-bit", ["--encoding", "UNICODE", "--cell", "12x12", "--size", "10",
                              "--index", "sparse", "--bpp", "1"], CHINESE + JAPANESE),
]


def png_levels(path):
    """An 8-bit grey PNG as (width, height, bytes)."""
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, chunk = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour == 0, "not an 8-bit grey PNG"
        elif kind == b"IDAT":
            idat += chunk
    raw, rows, previous, at = zlib.decompress(idat), bytearray(), bytearray(width), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + width])
        at += 1 + width
        for x in range(width):
            a = line[x - 1] if x else 0
            b, c = previous[x], (previous[x - 1] if x else 0)
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows += line
        previous = line
    return width, height, bytes(rows)


def pgm_levels(path):
    magic, size, maximum, pixels = open(path, "rb").read().split(b"\n", 3)
    assert magic == b"P5" and maximum == b"255"
    width, height = map(int, size.split())
    return width, height, pixels


def composite_of(render_grey, lvgl_grey):
    """Whether LVGL's grey is render's level with another glyph's level b (at most render's)
    composited over it, a + b - ab, within LVGL's rounding: where the ink of two glyphs
    overlaps render keeps the higher level and LVGL blends the second glyph over the first."""
    if lvgl_grey <= render_grey:
        return False
    for b in range(1, render_grey // 17 + 1):
        blended = 255 - (255 - render_grey) * (255 - 17 * b) / 255
        if abs(blended - lvgl_grey) <= 2:
            return True
    return False


def one_read_a_glyph(stderr):
    """Whether lvgl2pgm --reads says every read of glyph data was one whole bitmap."""
    match = re.search(r"glyph data reads: (\d+) of a whole bitmap, (\d+) others", stderr)
    return bool(match) and int(match.group(1)) > 0 and match.group(2) == "0"


def run(arguments):
    return subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def main():
    cli, program, work = sys.argv[1:4]
    if not os.path.isfile(program):
        print(f"skipped: {program} was not built (no LVGL sources found)")
        return 77
    os.makedirs(work, exist_ok=True)
    failures, drawn, overlaps = 0, 0, 0
    for name, options, text in FILES:
        stem = os.path.join(work, name.replace(" ", "-"))
        font, text_path, png = stem + ".bin", stem + ".txt", stem + ".png"
        face = NOTO_CJK if "SJIS" in name else UMING
        made = run([cli, "generate", "-o", font, "--font-file", face] + options)
        if made.returncode != 0:
            print(f"FAIL {name}: generate: {made.stderr.strip()}")
            failures += 1
            continue
        with open(text_path, "w", encoding="utf-8") as out:
            out.write(text)
        map_arguments = []
        if name.split()[0] in ("GB2312", "GBK", "SJIS"):
            exported = run([cli, "export", font, "--unicode-map", "-o", stem + ".map"])
            if exported.returncode != 0:
                print(f"FAIL {name}: export --unicode-map: {exported.stderr.strip()}")
                failures += 1
                continue
            map_arguments = ["--map", stem + ".map"]
        rendered = run([cli, "render", font, "--text-file", text_path, "-o", png])
        if rendered.returncode != 0:
            print(f"FAIL {name}: render: {rendered.stderr.strip()}")
            failures += 1
            continue
        expected = png_levels(png)
        for mode in ("callback", "memory"):
            pgm = f"{stem}-{mode}.pgm"
            arguments = [program, font, text_path, pgm] + map_arguments
            arguments.append("--memory" if mode == "memory" else "--reads")
            lvgl = run(arguments)
            if lvgl.returncode != 0:
                print(f"FAIL {name} ({mode}): {lvgl.stderr.strip()}")
                failures += 1
                continue
            if mode == "callback" and not one_read_a_glyph(lvgl.stderr):
                print(f"FAIL {name}: glyphs not read one whole bitmap a read: {lvgl.stderr}")
                failures += 1
            got = pgm_levels(pgm)
            if got[:2] != expected[:2]:
                print(f"FAIL {name} ({mode}): {got[0]} x {got[1]}, render {expected[0]} x "
                      f"{expected[1]}")
                failures += 1
                continue
            differing = overlapping = 0
            for lvgl_grey, render_grey in zip(got[2], expected[2]):
                if lvgl_grey == render_grey:
                    continue
                if composite_of(render_grey, lvgl_grey):
                    overlapping += 1
                else:
                    differing += 1
            drawn += len(got[2])
            overlaps += overlapping
            print(f"{name} ({mode}): {got[0]} x {got[1]} pixels, {differing} levels differing, "
                  f"{overlapping} where glyphs overlap")
            failures += 1 if differing else 0

    # A fallback font draws a character the file lacks (render leaves a gap); without one
    # the gap is render's.
    stem = os.path.join(work, "GB2312-custom-13x15")
    lacking = stem + "-lacking.txt"
    with open(lacking, "w", encoding="utf-8") as out:
        out.write("\u4E2DQ\u6587")
    ink = []
    for extra in ([], ["--fallback"]):
        pgm = stem + "-fallback.pgm"
        lvgl = run([program, stem + ".bin", lacking, pgm, "--map", stem + ".map"] + extra)
        ink.append(sum(pgm_levels(pgm)[2]) if lvgl.returncode == 0 else -1)
    if not 0 < ink[0] < ink[1]:
        print(f"FAIL: a fallback font does not draw what the file lacks (ink {ink})")
        failures += 1
    # A map of another file is refused.
    refused = run([program, os.path.join(work, "GB2312.bin"), lacking, stem + "-x.pgm", "--map",
                   stem + ".map"])
    if refused.returncode != 1 or "map" not in refused.stderr:
        print(f"FAIL: a map of another file was taken ({refused.returncode}, {refused.stderr})")
        failures += 1
    # A double-byte file needs its map; a baseline lies inside the cell, and any such baseline
    # draws the file's own glyphs the same.
    gb2312 = os.path.join(work, "GB2312")
    for extra, refusal in (([], "needs its Unicode map"),
                           (["--map", gb2312 + ".map", "--baseline", "17"], "baseline")):
        refused = run([program, gb2312 + ".bin", lacking, stem + "-x.pgm"] + extra)
        if refused.returncode != 1 or refusal not in refused.stderr:
            print(f"FAIL: {extra} taken ({refused.returncode}, {refused.stderr.strip()})")
            failures += 1
    pictures = []
    for baseline in ("0", "16"):
        pgm = f"{gb2312}-baseline-{baseline}.pgm"
        drawn_at = run([program, gb2312 + ".bin", gb2312 + ".txt", pgm, "--map", gb2312 + ".map",
                        "--baseline", baseline])
        pictures.append(pgm_levels(pgm) if drawn_at.returncode == 0 else None)
    if pictures[0] is None or pictures[0] != pictures[1]:
        print("FAIL: the baseline moves the file's own glyphs")
        failures += 1
    print(f"{drawn} pixels drawn, {overlaps} where glyphs overlap, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
