# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests ask the X server themselves, where no X tool tells it. Each command
waits 10 s at most and then fails, saying on standard error what it waited for and what it saw,
for the caller's one FAIL line.

answers WINDOW [ROUNDS]: returns once the client of WINDOW has answered ROUNDS (default 3)
    _NET_WM_PING messages, each sent once the last is answered. Qt answers one as its event loop
    reads it, after the events the server sent before it, which each turn of the loop hands on
    to the widgets after its answers: the second answer comes after the keys and clicks sent
    before the first were handled, the third after what they changed was drawn.
connections PID: prints how many connections to the X server process PID holds.
clients: watches every window the window manager manages, from the events it selected before it
    prints "ready": each value of _NET_CLIENT_LIST as the change is told (what it is by the time it
    is read), and each window framed, a reparenting from the root no later change can hide. On a
    line on standard input it maps a probe window, which the manager manages after every window
    mapped before; once it sees the probe it prints "seen N: ID..." for the windows besides the
    probe, and ends.
"""
import os
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import res
from Xlib.protocol import event

TIMEOUT = 10


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def wait_for(screen, deadline, found, what):
    """Reads events until found(event) holds."""
    while True:
        while screen.pending_events():
            if found(screen.next_event()):
                return
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            fail(f"{what} within {TIMEOUT} s")
        select.select([screen.fileno()], [], [], remaining)


def answers(screen, window_id, rounds):
    root = screen.screen().root
    window = screen.create_resource_object("window", window_id)
    protocols = screen.intern_atom("WM_PROTOCOLS")
    ping = screen.intern_atom("_NET_WM_PING")
    gone = []
    screen.set_error_handler(lambda err, *_: gone.append(err))
    # The answer goes to the root window, to the clients that listen for its changes or its
    # children's (Qt's is for the first, EWMH's for the second).
    root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
    screen.sync()
    deadline = time.monotonic() + TIMEOUT
    for round_ in range(rounds):
        stamp = (os.getpid() << 4 | round_) & 0xFFFFFFFF
        window.send_event(event.ClientMessage(window=window, client_type=protocols,
                                              data=(32, [ping, stamp, window_id, 0, 0])),
                          event_mask=X.NoEventMask)
        screen.sync()
        if gone:
            fail(f"window {window_id:#x} is gone")
        wait_for(screen, deadline,
                 lambda e: (e.type == X.ClientMessage and e.client_type == protocols
                            and list(e.data[1][:2]) == [ping, stamp]),
                 f"no answer {round_ + 1} of {rounds} from window {window_id:#x}")


def clients(screen):
    root = screen.screen().root
    client_list = screen.intern_atom("_NET_CLIENT_LIST")
    # A window's id tells which client made it: the manager's own windows have its frames' base.
    mask = screen.display.info.resource_id_mask
    root.change_attributes(event_mask=X.PropertyChangeMask | X.SubstructureNotifyMask)
    screen.sync()
    seen = set()

    def read_list():
        reply = root.get_full_property(client_list, X.AnyPropertyType)
        if reply is not None:
            seen.update(reply.value)

    read_list()
    print("ready", flush=True)
    probe = None
    deadline = None
    while probe is None or probe.id not in seen:
        while screen.pending_events():
            e = screen.next_event()
            if e.type == X.PropertyNotify and e.atom == client_list:
                read_list()
            elif (e.type == X.ReparentNotify and e.parent.id != root.id
                  and e.window.id & ~mask != e.parent.id & ~mask):
                seen.add(e.window.id)
        if probe is not None and probe.id in seen:
            break
        waits = [screen.fileno()] + ([sys.stdin] if probe is None else [])
        timeout = None if deadline is None else deadline - time.monotonic()
        if timeout is not None and timeout <= 0:
            fail(f"the window manager did not manage the probe window {probe.id:#x} within"
                 f" {TIMEOUT} s; windows seen: {' '.join(f'{w:#x}' for w in sorted(seen))}")
        ready, _, _ = select.select(waits, [], [], timeout)
        if sys.stdin in ready:
            if not sys.stdin.readline():
                fail("standard input ended before the probe was asked for")
            probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
            probe.set_wm_name("countdown test probe")
            probe.map()
            screen.sync()
            deadline = time.monotonic() + TIMEOUT
    others = sorted(seen - {probe.id})
    print(f"seen {len(others)}: {' '.join(f'{w:#x}' for w in others)}", flush=True)


def connections(screen, pid):
    clients = screen.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}])
    print(sum(1 for client in clients.ids if client.value == [pid]))


def main():
    screen = display.Display()
    command = sys.argv[1]
    if command == "answers":
        answers(screen, int(sys.argv[2], 0), int(sys.argv[3]) if len(sys.argv) > 3 else 3)
    elif command == "clients":
        clients(screen)
    elif command == "connections":
        connections(screen, int(sys.argv[2]))
    else:
        fail(f"no command {command}")


main()
