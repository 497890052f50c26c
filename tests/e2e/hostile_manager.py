#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager that misbehaves as it is told, for the end-to-end tests.

It manages the windows of the display in $DISPLAY honestly in all but its frame: it maps them and
puts them where they ask to go, keeps their _NET_WM_STATE as they ask, and gives them the focus.
What it tells of its frame is the test's: the answer to _NET_REQUEST_FRAME_EXTENTS before the
map (--before, after a while busy elsewhere with --busy), _NET_FRAME_EXTENTS set at the map (--at), once more half a second after it
(--late), or changed every 50 ms for a while (--churn); the focus dropped to nobody just after
the map (--drop-focus); or a frame window around the client
with sides of its own, and no extents published at all (--frame). Extents are four CARDINALs, left, right,
top, bottom, as a manager sends them: -1 goes as 4294967295. It prints "ready" once it manages
windows, "done" once the X server has carried out all it was told to do to a window it mapped
(the last change of --late or --churn included), and ends on SIGTERM."""

import argparse
import select
import signal
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import event


def extents(text):
    values = [int(v) for v in text.split(",")]
    if len(values) != 4 or any(v < 0 or v > 0xFFFFFFFF for v in values):
        raise argparse.ArgumentTypeError("four CARDINALs: left,right,top,bottom")
    return values


def frame_sides(text):
    values = [int(v) for v in text.split(",")]
    if len(values) != 4 or any(v < 0 for v in values):
        raise argparse.ArgumentTypeError("left,right,top,bottom of the frame window")
    return values


parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--before", type=extents, help="the answer to _NET_REQUEST_FRAME_EXTENTS")
parser.add_argument("--at", type=extents, help="_NET_FRAME_EXTENTS set at the map")
parser.add_argument("--busy", type=float, default=0.0,
                    help="seconds it is busy elsewhere, reading nothing, before it answers")
parser.add_argument("--drop-focus", action="store_true",
                    help="the focus to nobody 0.3 s after the map, as vtwm was seen to do")
parser.add_argument("--late", type=extents, help="_NET_FRAME_EXTENTS set 0.5 s after the map")
parser.add_argument("--churn", type=extents, nargs="+", default=[],
                    help="_NET_FRAME_EXTENTS set in turn every 50 ms from the map on")
parser.add_argument("--churn-for", type=float, default=3.0, help="seconds the churn lasts")
parser.add_argument("--frame", type=frame_sides,
                    help="a frame window around the client, left,right,top,bottom")
options = parser.parse_args()

signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

d = display.Display()
# Its clients come and go as they like: the X errors of requests about a client that has gone
# are ignored.
d.set_error_handler(lambda *_: None)
screen = d.screen()
root = screen.root
atom = lambda name: d.intern_atom(name)
FRAME_EXTENTS = atom("_NET_FRAME_EXTENTS")
REQUEST_FRAME_EXTENTS = atom("_NET_REQUEST_FRAME_EXTENTS")
WM_STATE_NET = atom("_NET_WM_STATE")
SKIP_TASKBAR = atom("_NET_WM_STATE_SKIP_TASKBAR")
SKIP_PAGER = atom("_NET_WM_STATE_SKIP_PAGER")
ACTIVE_WINDOW = atom("_NET_ACTIVE_WINDOW")
WM_STATE = atom("WM_STATE")

# Errors are ignored from here on, but not this one: were the root another manager's, the windows
# would go to that one, and no row could see what this one does.
refused = error.CatchError(error.BadAccess)
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask,
                       onerror=refused)
d.sync()
if refused.get_error():
    sys.exit("hostile: another window manager holds the root")

check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
for window in (root, check):
    window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"hostile")
supported = [WM_STATE_NET, SKIP_TASKBAR, SKIP_PAGER, ACTIVE_WINDOW]
if options.before:
    supported.append(REQUEST_FRAME_EXTENTS)
# A manager that frames windows without telling the extents does not list them: the client
# measures its frame by the window tree.
if not options.frame:
    supported.append(FRAME_EXTENTS)
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
d.sync()
print("ready", flush=True)

frames = {}  # client id -> frame window
timers = []  # (when, what)
mapped = []  # the clients mapped, until "done" is told


def set_extents(window, values):
    try:
        window.change_property(FRAME_EXTENTS, Xatom.CARDINAL, 32, values)
    except Exception:
        pass


def place(client, x, y, width, height):
    """Puts the client's area where it asks, inside its frame where it has one."""
    frame = frames.get(client.id)
    if frame is None:
        client.configure(x=x, y=y, width=width, height=height)
        return
    left, right, top, bottom = options.frame
    frame.configure(x=x - left, y=y - top, width=left + width + right,
                    height=top + height + bottom)
    client.configure(x=left, y=top, width=width, height=height)
    # A reparented client hears of its place on the screen from the manager.
    client.send_event(event.ConfigureNotify(window=client, event=client, above_sibling=X.NONE,
                                            x=x, y=y, width=width, height=height,
                                            border_width=0, override=False))


def manage(client):
    geometry = client.get_geometry()
    if options.frame:
        left, right, top, bottom = options.frame
        frame = root.create_window(geometry.x - left, geometry.y - top,
                                   left + geometry.width + right, top + geometry.height + bottom,
                                   0, screen.root_depth,
                                   X.InputOutput, X.CopyFromParent,
                                   background_pixel=screen.black_pixel,
                                   event_mask=X.SubstructureRedirectMask |
                                   X.SubstructureNotifyMask)
        client.change_save_set(X.SetModeInsert)
        client.reparent(frame, left, top)
        frames[client.id] = frame
        frame.map()
    if options.at:
        set_extents(client, options.at)
    client.change_property(WM_STATE, WM_STATE, 32, [1, X.NONE])
    client.map()
    mapped.append(client)
    now = time.monotonic()
    if options.late:
        timers.append((now + 0.5, lambda: set_extents(client, options.late)))
    if options.drop_focus:
        timers.append((now + 0.3, lambda: d.set_input_focus(X.PointerRoot, X.RevertToPointerRoot,
                                                            X.CurrentTime)))
    for step in range(int(options.churn_for / 0.05) if options.churn else 0):
        values = options.churn[step % len(options.churn)]
        timers.append((now + 0.05 * (step + 1), lambda v=values: set_extents(client, v)))
    timers.sort(key=lambda timer: timer[0])


def change_states(client, data):
    action, first, second = data[0], data[1], data[2]
    try:
        current = client.get_full_property(WM_STATE_NET, Xatom.ATOM)
        states = list(current.value) if current else []
    except Exception:
        return
    for state in (first, second):
        if state == 0:
            continue
        present = state in states
        if action == 1 or (action == 2 and not present):
            if not present:
                states.append(state)
        elif present:
            states.remove(state)
    client.change_property(WM_STATE_NET, Xatom.ATOM, 32, states)


def handle(e):
    if e.type == X.MapRequest:
        manage(e.window)
    elif e.type == X.ConfigureRequest:
        geometry = e.window.get_geometry()
        x = e.x if e.value_mask & X.CWX else None
        y = e.y if e.value_mask & X.CWY else None
        width = e.width if e.value_mask & X.CWWidth else geometry.width
        height = e.height if e.value_mask & X.CWHeight else geometry.height
        if e.window.id in frames:
            frame = frames[e.window.id].get_geometry()
            left, top = options.frame[0], options.frame[2]
            place(e.window, frame.x + left if x is None else x,
                  frame.y + top if y is None else y, width, height)
        else:
            place(e.window, geometry.x if x is None else x, geometry.y if y is None else y,
                  width, height)
    elif e.type == X.ClientMessage:
        data = e.data[1]
        if e.client_type == REQUEST_FRAME_EXTENTS and options.before:
            # As a manager on a loaded machine: whatever the client sent since waits.
            time.sleep(options.busy)
            set_extents(e.window, options.before)
        elif e.client_type == WM_STATE_NET:
            change_states(e.window, data)
        elif e.client_type == ACTIVE_WINDOW:
            e.window.set_input_focus(X.RevertToParent, X.CurrentTime)
    elif e.type in (X.UnmapNotify, X.DestroyNotify):
        frame = frames.pop(e.window.id, None)
        if frame is not None:
            # A withdrawn client goes back to the root where its frame stood, and the frame is
            # destroyed.
            if e.type == X.UnmapNotify:
                place_now = frame.get_geometry()
                e.window.reparent(root, place_now.x + options.frame[0],
                                  place_now.y + options.frame[2])
            frame.destroy()


while True:
    now = time.monotonic()
    while timers and timers[0][0] <= now:
        timers.pop(0)[1]()
    d.flush()
    if mapped and not timers:
        mapped.clear()
        d.sync()
        print("done", flush=True)
    wait = max(0.0, timers[0][0] - now) if timers else None
    # Xlib reads the events that come while it writes or waits for a reply into its own queue:
    # those are no longer on the socket, and a select would sleep on them.
    if not d.pending_events():
        select.select([d.fileno()], [], [], wait)
    while d.pending_events():
        try:
            handle(d.next_event())
        except Exception as error:  # a window gone meanwhile
            print(f"hostile: {error}", file=sys.stderr)
    d.flush()
