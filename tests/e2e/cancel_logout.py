#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A session client that cancels the logout, as a program with unsaved work does when its user
says no: it joins the session in $SESSION_MANAGER, and when the manager asks it to save itself
for a shutdown it asks to interact and, let to, cancels the shutdown. It prints "ready" once it
is in the session, "cancelled" once it has cancelled, "shutdown cancelled" once the manager has
told every client, and ends when the manager tells it to die, or on SIGTERM.

Through libSM and libICE, the X session library the toolkit uses too (ctypes: Debian has no
Python binding of it)."""

import ctypes
import select
import signal
import sys

SM = ctypes.CDLL("libSM.so.6")
ICE = ctypes.CDLL("libICE.so.6")

Conn = ctypes.c_void_p
SaveYourself = ctypes.CFUNCTYPE(None, Conn, ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                ctypes.c_int, ctypes.c_int)
Plain = ctypes.CFUNCTYPE(None, Conn, ctypes.c_void_p)


class Callbacks(ctypes.Structure):
    _fields_ = [("save_yourself", SaveYourself), ("save_yourself_data", ctypes.c_void_p),
                ("die", Plain), ("die_data", ctypes.c_void_p),
                ("save_complete", Plain), ("save_complete_data", ctypes.c_void_p),
                ("shutdown_cancelled", Plain), ("shutdown_cancelled_data", ctypes.c_void_p)]


SM.SmcOpenConnection.restype = Conn
SM.SmcOpenConnection.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                 ctypes.c_ulong, ctypes.POINTER(Callbacks), ctypes.c_char_p,
                                 ctypes.POINTER(ctypes.c_char_p), ctypes.c_int, ctypes.c_char_p]
SM.SmcInteractRequest.argtypes = [Conn, ctypes.c_int, Plain, ctypes.c_void_p]
SM.SmcInteractDone.argtypes = [Conn, ctypes.c_int]
SM.SmcSaveYourselfDone.argtypes = [Conn, ctypes.c_int]
SM.SmcGetIceConnection.restype = ctypes.c_void_p
SM.SmcGetIceConnection.argtypes = [Conn]
SM.SmcCloseConnection.argtypes = [Conn, ctypes.c_int, ctypes.c_void_p]
ICE.IceConnectionNumber.argtypes = [ctypes.c_void_p]
ICE.IceProcessMessages.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]

ALL_CALLBACKS = 0xF
DIALOG_NORMAL = 1
INTERACT_STYLE_NONE = 0
ended = False


def say(text):
    print(text, flush=True)


@Plain
def interact(conn, _):
    SM.SmcInteractDone(conn, 1)
    SM.SmcSaveYourselfDone(conn, 1)
    say("cancelled")


@SaveYourself
def save_yourself(conn, _, save_type, shutdown, interact_style, fast):
    if shutdown and interact_style != INTERACT_STYLE_NONE:
        SM.SmcInteractRequest(conn, DIALOG_NORMAL, interact, None)
    else:
        SM.SmcSaveYourselfDone(conn, 1)


@Plain
def die(conn, _):
    global ended
    ended = True


@Plain
def save_complete(conn, _):
    pass


@Plain
def shutdown_cancelled(conn, _):
    say("shutdown cancelled")


signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
callbacks = Callbacks(save_yourself, None, die, None, save_complete, None, shutdown_cancelled,
                      None)
client_id = ctypes.c_char_p()
error = ctypes.create_string_buffer(256)
conn = SM.SmcOpenConnection(None, None, 1, 0, ALL_CALLBACKS, ctypes.byref(callbacks), None,
                            ctypes.byref(client_id), len(error), error)
if not conn:
    sys.exit(f"no session: {error.value.decode(errors='replace')}")
ice = SM.SmcGetIceConnection(conn)
say("ready")
while not ended:
    select.select([ICE.IceConnectionNumber(ice)], [], [])
    ICE.IceProcessMessages(ice, None, None)
SM.SmcCloseConnection(conn, 0, None)
