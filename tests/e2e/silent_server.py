#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An X "server" that accepts connections and never answers them, for the end-to-end tests; with
--refusing, one that refuses them, as a display no server serves does.

It takes a free display number as an X server does, by taking it, which no server started
meanwhile can take too: it makes the lock file with O_EXCL (an Xvfb started by -displayfd then
passes the number by) and binds the socket in the abstract namespace, where X clients look
first. It prints the number once it listens (or, refusing, once it holds the socket), and on
SIGTERM removes its lock file and ends; the abstract socket goes with it."""

import os
import signal
import socket
import sys
import time

FIRST, LAST = 600, 999
REFUSING = sys.argv[1:] == ["--refusing"]

signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

for number in range(FIRST, LAST + 1):
    lock = f"/tmp/.X{number}-lock"
    if os.path.exists(f"/tmp/.X11-unix/X{number}"):
        continue
    try:
        descriptor = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        continue
    listening = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        listening.bind(f"\0/tmp/.X11-unix/X{number}")
    except OSError:
        os.close(descriptor)
        os.unlink(lock)
        continue
    # The X servers' format: the owner's process id, ten characters wide.
    os.write(descriptor, b"%10d\n" % os.getpid())
    os.close(descriptor)
    break
else:
    sys.exit(f"silent_server: no free display between :{FIRST} and :{LAST}")

try:
    if not REFUSING:
        listening.listen(16)
    print(number, flush=True)
    # Connections wait in the backlog, their set-up requests unread and unanswered.
    while True:
        time.sleep(3600)
finally:
    os.unlink(lock)
