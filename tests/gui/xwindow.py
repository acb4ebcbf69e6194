#!/usr/bin/python3
"""Small X11 helper for the real-window checks.

  xwindow.py close WINDOW_ID   asks the window to close, as a window manager does
                               (a WM_DELETE_WINDOW client message)
"""
import sys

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
    dpy.flush()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "close":
        sys.exit(__doc__)
    close(int(sys.argv[2], 0))
