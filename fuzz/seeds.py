#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets from small files made by orvik-font-cli.

Run from the repository's root after a build: python3 fuzz/seeds.py build/orvik-font-cli
(the faces' seeds are subsets of Debian's fonts made with fontTools, python3-fonttools).
"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import hostfaces  # noqa: E402

UMING = hostfaces.path("uming")
MONO = hostfaces.path("dejaVuSansMono")
NOTO_CJK = hostfaces.path("notoSansCjk")
INTER = hostfaces.path("interVariable")
TABLE_END = 0x50100


def generate(cli, encoding, cell, text=None, options=()):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "font.bin")
        command = [cli, "generate", "-o", out, "--encoding", encoding, "--cell", cell,
                   "--size", "7.5", "--font-file", UMING, "--quiet", *options]
        if text is not None:
            command += ["--text", text]
        subprocess.run(command, check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        with open(out, "rb") as f:
            return f.read()


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def resealed(data):
    data = bytearray(data)
    data[8:12] = struct.pack(">I", len(data) - 8)
    crc = crc16(data[8:])
    data[6], data[7] = crc & 0xFF, crc >> 8
    return bytes(data)


def with_entry(data, code, kind, offset):
    data = bytearray(data)
    at = 256 + 5 * code
    data[at + 1:at + 5] = bytes([kind << 4 | (offset >> 24 & 15)]) + struct.pack(">I", offset)[1:]
    return resealed(data)


def sparse(data):
    """The sparse form of a 65,536-entry file: header, entries that are not zero, data."""
    records = b""
    count = 0
    for code in range(65536):
        entry = data[256 + 5 * code:261 + 5 * code]
        if entry != bytes(5) and count < 255:
            records += struct.pack(">H", code) + entry
            count += 1
    return b"\x01" + data[:256] + bytes([count]) + records + data[TABLE_END:]


def subset(path, text, number=0):
    import io
    from fontTools import subset as fontsubset
    from fontTools.ttLib import TTFont
    font = TTFont(path, fontNumber=number)
    options = fontsubset.Options()
    options.name_IDs = [1, 2]
    subsetter = fontsubset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def hostile(data):
    """16 units per em and every glyph's box claimed as -32768..32767, as Qt crashed on."""
    import io
    from fontTools.ttLib import TTFont
    font = TTFont(io.BytesIO(data))
    font["head"].unitsPerEm = 16
    out = io.BytesIO()
    font.save(out)
    data = bytearray(out.getvalue())
    def table(tag):
        for i in range(struct.unpack_from(">H", data, 4)[0]):
            t, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            if t == tag:
                return offset, length
    long_offsets = struct.unpack_from(">h", data, table(b"head")[0] + 50)[0] == 1
    loca, loca_length = table(b"loca")
    glyf = table(b"glyf")[0]
    step = 4 if long_offsets else 2
    def offset(i):
        value = struct.unpack_from(">I" if long_offsets else ">H", data, loca + i * step)[0]
        return value if long_offsets else 2 * value
    for i in range(loca_length // step - 1):
        if offset(i + 1) - offset(i) >= 10:
            struct.pack_into(">hhhh", data, glyf + offset(i) + 2, -32768, -32768, 32767, 32767)
    return bytes(data)


def with_swapped_sparse_codes(data):
    """A sparse file whose first two codes descend."""
    data = bytearray(data)
    data[256:258], data[263:265] = data[263:265], data[256:258]
    return resealed(data)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    cli = sys.argv[1]
    ascii_file = generate(cli, "ASCII", "10x10")
    odd = generate(cli, "ASCII", "11x10")
    bang = struct.unpack(">I", b"\x00" + ascii_file[256 + 5 * 33 + 2:256 + 5 * 33 + 5])[0]
    files = {
        "ascii-10x10": b"\x00" + ascii_file,
        "ascii-11x10": b"\x00" + odd,
        "damaged-checksum": b"\x00" + ascii_file[:6] + b"\x00\x00" + ascii_file[8:],
        "damaged-entry-kind": b"\x00" + with_entry(ascii_file, 65, 7, 0),
        "damaged-offset": b"\x00" + with_entry(ascii_file, 65, 15, bang + 2),
        "damaged-table-cut": b"\x00" + resealed(ascii_file[:1000]),
        "gbk-set": sparse(generate(cli, "GBK", "10x10", "Ab 中\n")),
        "sjis-set": sparse(generate(cli, "SJIS", "10x10", "aｱあ")),
        "unicode-set": sparse(generate(cli, "UNICODE", "10x11", "A€中😀")),
        # Files with a sparse index and 1 or 2 bits per pixel are small enough to be given
        # whole.
        "gb2312-sparse-1bit": b"\x00" + generate(cli, "GB2312", "11x10", "Ab 中\n文",
                                                   ("--index", "sparse", "--bpp", "1")),
        "unicode-sparse-2bit": b"\x00" + generate(cli, "UNICODE", "10x10", "aｱ€中",
                                                    ("--index", "sparse", "--bpp", "2")),
        "ascii-1bit": b"\x00" + generate(cli, "ASCII", "13x10", None, ("--bpp", "1")),
        "damaged-sparse-order": b"\x00" + with_swapped_sparse_codes(
            generate(cli, "SJIS", "10x10", "aｱあ", ("--index", "sparse"))),
    }
    for name, data in files.items():
        write(os.path.join("fuzz", "corpus", "fonts"), name, data)

    texts = {
        "utf8": b"\x04Ab \xe4\xb8\xad\xe6\x96\x87\n\xf0\x9f\x98\x80",
        "utf8-bom": b"\x02\xef\xbb\xbfabc",
        "utf8-zero": b"\x01ab\x00cd",
        "gbk": b"\x02\xd6\xd0\xce\xc4 a\xd6",
        "sjis-as-gbk": b"\x03\x82\xa0\xb1\x0d\x0a",
        "empty": b"\x00",
    }
    for name, data in texts.items():
        write(os.path.join("fuzz", "corpus", "texts"), name, data)

    # The composer's: cell, entries (code, kind, advance), bitmaps, then the text.
    glyph_a = bytes([65, 15, 9]) + bytes([66, 15, 255]) + bytes([32, 3, 5])
    composer = {
        "two-glyphs": bytes([9, 9, 3]) + glyph_a + bytes(range(1, 101)) + b"AB A\nBA\r\nx",
        "wide-advance": bytes([9, 3, 1, 32, 3, 255]) + b"   \n  ",
        "empty": bytes([0, 0, 0]),
    }
    for name, data in composer.items():
        write(os.path.join("fuzz", "corpus", "composer"), name, data)

    # The direct path's: cell, pixel size, hinting and first glyph, then a small face.
    faces = {
        "truetype": subset(MONO, "Ab"),
        "cff": subset(NOTO_CJK, "中文", number=0),
        "variable": subset(INTER, "Ab"),
        "truetype-upem16-boxes": hostile(subset(MONO, "Ab")),
    }
    for name, data in faces.items():
        write(os.path.join("fuzz", "corpus", "faces"), name, bytes([14, 15, 0]) + data)


if __name__ == "__main__":
    main()
