# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Waits up to 10 s for a window named argv[1] to show: prints "ready" once it watches the
display, then the window's id and the wall-clock time, in ms, at which it became viewable.

It follows only the windows created from then on, as the X server reports them, so it costs the
same however many windows the manager keeps: pekwm keeps some 900 for its menus, and one search
through all of them (xdotool's) takes longer than the map it would be timing."""
import select
import sys
import time

from Xlib import X, Xatom, display, error

name = sys.argv[1]
screen = display.Display()
# A window may be gone before it is looked at: the frames and helpers managers make and drop.
screen.set_error_handler(lambda *_: None)
root = screen.screen().root
net_wm_name = screen.intern_atom("_NET_WM_NAME")
utf8 = screen.intern_atom("UTF8_STRING")
# New windows under the root: the program's own and the frames put around them.
root.change_attributes(event_mask=X.SubstructureNotifyMask)
screen.sync()
print("ready", flush=True)

watched = []


def named(window):
    try:
        for atom, kind in ((net_wm_name, utf8), (Xatom.WM_NAME, Xatom.STRING)):
            reply = window.get_full_property(atom, kind)
            if reply is not None:
                value = reply.value
                return (value.decode() if isinstance(value, bytes) else value) == name
    except error.XError:
        pass
    return False


def shown():
    for window in watched:
        try:
            if window.get_attributes().map_state == X.IsViewable and named(window):
                return window
        except error.XError:
            pass
    return None


deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    while screen.pending_events():
        event = screen.next_event()
        if event.type == X.CreateNotify:
            watched.append(event.window)
            # Its own map and the frame's, wherever it is reparented later.
            event.window.change_attributes(event_mask=X.StructureNotifyMask)
    window = shown()
    if window is not None:
        print(f"{window.id:#x} {time.time_ns() // 1000000}", flush=True)
        sys.exit(0)
    # Events wake it at once; the short timeout covers a map it began to watch too late for.
    select.select([screen.fileno()], [], [], min(0.02, max(0.0, deadline - time.monotonic())))
sys.exit(1)
