#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An X "server" that accepts connections and never answers them, for the end-to-end tests.

It takes a display number nobody uses: one with no lock file, which it makes as an X server
does (so that an Xvfb started meanwhile by -displayfd passes it by), and whose socket in the
abstract namespace, where X clients look first, it can bind. It prints the number once it
listens, and on SIGTERM removes its lock file and ends; the abstract socket goes with it."""

import os
import signal
import socket
import sys
import time

FIRST, LAST = 600, 999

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
    listening.listen(16)
    print(number, flush=True)
    # Connections wait in the backlog, their set-up requests unread and unanswered.
    while True:
        time.sleep(3600)
finally:
    os.unlink(lock)
