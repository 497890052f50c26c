# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the outer box of the window named argv[1], frame included, as it stands when the window
first puts pixels on the screen: "x y width height", as tests/e2e/lib.sh's outer_geometry gives
it later; with "client" as argv[2], its client area, inside any border the manager gave the
window itself. Prints "ready" once it watches the display; gives up after 10 s.

Every window created from then on is watched through the DAMAGE extension, which reports the
first rectangle a client draws; the box is read at once, while the server is held, so that
neither the client nor the manager can move the window in between."""
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.ext import damage

name = sys.argv[1]
client_only = sys.argv[2:] == ["client"]
screen = display.Display()
screen.set_error_handler(lambda *_: None)
root = screen.screen().root
net_wm_name = screen.intern_atom("_NET_WM_NAME")
utf8 = screen.intern_atom("UTF8_STRING")
frame_extents = screen.intern_atom("_NET_FRAME_EXTENTS")
screen.damage_query_version()
root.change_attributes(event_mask=X.SubstructureNotifyMask)
screen.sync()
print("ready", flush=True)


def named(window):
    for atom, kind in ((net_wm_name, utf8), (Xatom.WM_NAME, Xatom.STRING)):
        reply = window.get_full_property(atom, kind)
        if reply is not None:
            value = reply.value
            return (value.decode() if isinstance(value, bytes) else value) == name
    return False


def outermost(window):
    while True:
        tree = window.query_tree()
        if tree.parent.id in (tree.root.id, X.NONE):
            return window
        window = tree.parent


def outer_box(window):
    """The box as the manager frames the window: its client and the extents it publishes, or the
    outermost window that holds it, border included."""
    extents = window.get_full_property(frame_extents, Xatom.CARDINAL)
    if extents is None or len(extents.value) != 4:
        window = outermost(window)
    geometry = window.get_geometry()
    corner = window.translate_coords(root, 0, 0)
    border = geometry.border_width
    if extents is not None and len(extents.value) == 4:
        # A border the manager gave the client itself is frame too, where the extents leave it
        # out: each side is the larger of the two.
        left, right, top, bottom = (max(side, border) for side in extents.value)
        return (-corner.x - left, -corner.y - top, geometry.width + left + right,
                geometry.height + top + bottom)
    x, y = -corner.x - border, -corner.y - border
    return x, y, geometry.width + 2 * border, geometry.height + 2 * border


def client_area(window):
    geometry = window.get_geometry()
    corner = window.translate_coords(root, 0, 0)
    return -corner.x, -corner.y, geometry.width, geometry.height


deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    while screen.pending_events():
        event = screen.next_event()
        if event.type == X.CreateNotify:
            try:
                event.window.damage_create(damage.DamageReportNonEmpty)
            except error.XError:
                pass
        elif event.type == screen.extension_event.DamageNotify:
            window = screen.create_resource_object("window", event.drawable.id)
            try:
                screen.grab_server()
                if named(window):
                    print(*(client_area if client_only else outer_box)(window), flush=True)
                    screen.ungrab_server()
                    screen.sync()
                    sys.exit(0)
            except error.XError:
                pass
            screen.ungrab_server()
    time.sleep(0.001)
sys.exit(1)
