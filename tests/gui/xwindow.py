#!/usr/bin/python3
"""Small X11 helper for the real-window checks.

  xwindow.py close WINDOW_ID       asks the window to close, as a window manager does
                                   (a WM_DELETE_WINDOW client message)
  xwindow.py grab WINDOW_ID OUT    writes what the window shows as an RGB PNG
  xwindow.py box WINDOW_ID RRGGBB  prints "X Y WIDTH HEIGHT", the box around the window's
                                   pixels of that colour (nothing when it has none)
  xwindow.py screen W H OUT        writes the screen's top left W x H pixels as an RGB PNG:
                                   a window with its pop-ups and dialogs in front of it
"""
import struct
import sys
import zlib

from Xlib import X, display
from Xlib.protocol import event


def close(window_id):
    dpy = display.Display()
    window = dpy.create_resource_object("window", window_id)
    protocols = dpy.intern_atom("WM_PROTOCOLS")
    delete = dpy.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    # A round trip, not a flush: the X server drops a client that has hung up without reading
    # what it still had to read, so a request sent just before exiting may never be carried out.
    dpy.sync()


def png(width, height, rgb_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rgb_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgb_rows(window_id, size=None):
    dpy = display.Display()
    window = dpy.screen().root if window_id is None else dpy.create_resource_object("window",
                                                                                   window_id)
    geometry = window.get_geometry()
    width, height = size or (geometry.width, geometry.height)
    # A 24-bit TrueColor screen: each pixel is B, G, R, pad.
    image = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    stride = len(data) // height
    rows = []
    for y in range(height):
        line = data[y * stride:y * stride + width * 4]
        row = bytearray(width * 3)
        row[0::3] = line[2::4]
        row[1::3] = line[1::4]
        row[2::3] = line[0::4]
        rows.append(bytes(row))
    return width, height, rows


def grab(window_id, path, size=None):
    width, height, rows = rgb_rows(window_id, size)
    with open(path, "wb") as out:
        out.write(png(width, height, rows))


def box(window_id, colour):
    _, _, rows = rgb_rows(window_id)
    pixel = bytes.fromhex(colour)
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x in range(0, len(row), 3):
            if row[x:x + 3] == pixel:
                xs.append(x // 3)
                ys.append(y)
    if xs:
        print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "close":
        close(int(sys.argv[2], 0))
    elif len(sys.argv) == 4 and sys.argv[1] == "grab":
        grab(int(sys.argv[2], 0), sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "screen":
        grab(None, sys.argv[4], (int(sys.argv[2]), int(sys.argv[3])))
    elif len(sys.argv) == 4 and sys.argv[1] == "box":
        box(int(sys.argv[2], 0), sys.argv[3])
    else:
        sys.exit(__doc__)
