# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests ask the X server themselves, where no X tool tells it. Each command
waits 10 s at most and then fails with a FAIL line.

answers WINDOW [ROUNDS]: returns once the client of WINDOW has answered ROUNDS (default 3)
    _NET_WM_PING messages, each sent once the last is answered. Qt answers one as its event loop
    reads it, after the events the server sent before it, which each turn of the loop hands on
    to the widgets after its answers: the second answer comes after the keys and clicks sent
    before the first were handled, the third after what they changed was drawn.
managed: maps a window of its own and prints its id once the window manager lists it among its
    clients; it has then handled every window mapped before, and a client that follows the list
    got those changes before this one. The window goes as the command ends.
connections PID: prints how many connections to the X server process PID holds.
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
    print(f"FAIL: {message}", file=sys.stderr)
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


def managed(screen):
    root = screen.screen().root
    client_list = screen.intern_atom("_NET_CLIENT_LIST")
    root.change_attributes(event_mask=X.PropertyChangeMask)
    probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
    probe.set_wm_name("countdown test probe")
    probe.map()
    screen.sync()

    def listed(e):
        if e.type != X.PropertyNotify or e.atom != client_list:
            return False
        reply = root.get_full_property(client_list, X.AnyPropertyType)
        return reply is not None and probe.id in reply.value

    wait_for(screen, time.monotonic() + TIMEOUT, listed, "the window manager did not list a probe")
    print(f"{probe.id:#x}", flush=True)


def connections(screen, pid):
    clients = screen.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}])
    print(sum(1 for client in clients.ids if client.value == [pid]))


def main():
    screen = display.Display()
    command = sys.argv[1]
    if command == "answers":
        answers(screen, int(sys.argv[2], 0), int(sys.argv[3]) if len(sys.argv) > 3 else 3)
    elif command == "managed":
        managed(screen)
    elif command == "connections":
        connections(screen, int(sys.argv[2]))
    else:
        fail(f"no command {command}")


main()
