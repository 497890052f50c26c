# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the running program over AT-SPI.

Usage: screen_reader.py countdown|tips. Exits non-zero with a FAIL line on the first fault."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FIELDS = ["Giorni", "Ore", "Minuti", "Secondi", "Decimi"]
# What the tips window is expected to show, in order: the first as it opens, then one for each
# press of Successivo.
TIPS_FILE = os.path.join(os.path.dirname(__file__), "..", "support", "tips.txt")
with open(TIPS_FILE, encoding="utf-8") as tips_file:
    TIPS = [line.rstrip("\n") for line in tips_file if not line.startswith("#")]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


def describe(obj):
    return f"{obj.getRoleName()} '{obj.name}'"


def descendants(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def window(name, seconds=10):
    """The program's showing top-level window of that name, once the registry lists it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "countdown":
                continue
            for j in range(app.childCount):
                top = app.getChildAtIndex(j)
                if top is not None and top.name == name and showing(top):
                    return top
        time.sleep(0.1)
    fail(f"no showing window '{name}' over AT-SPI within {seconds} s")


def value(obj):
    try:
        return obj.queryValue().currentValue
    except NotImplementedError:
        return None


def check_common(top, role):
    expect(top.getRole() == role, f"{describe(top)} should be a {pyatspi.Role(role)}")
    for obj in descendants(top):
        expect(obj.name, f"an unnamed {obj.getRoleName()} in '{top.name}'")
        expect(obj.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_FILLER),
               f"{describe(obj)} in '{top.name}': decoration or an empty container")


def count(fields):
    """The count in tenths of a second as the fields read it, and the moments, before and after,
    between which it read so. A tick always changes the tenths: a reading with the same tenths at
    both ends is one no tick cut through."""
    for _ in range(20):
        start = time.monotonic()
        tenths = value(fields["Decimi"])
        seconds, minutes, hours, days = (value(fields[name]) for name in FIELDS[3::-1])
        if value(fields["Decimi"]) == tenths:
            end = time.monotonic()
            tenths_left = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 10 + tenths
            return int(tenths_left), start, end
    fail("every reading of the fields took longer than a tick")


def check_countdown():
    top = window(os.environ["CAPTION"])
    check_common(top, pyatspi.ROLE_FRAME)
    objects = list(descendants(top))
    # Five fields, five plates and the caption: no tiles, no empty frames.
    expect(len(objects) == 11, f"{len(objects)} objects: {[describe(o) for o in objects]}")
    # A reader reads a label by its name: the plate, then the digits as they are.
    fields = {o.name.split(" ")[0]: o for o in objects if value(o) is not None}
    expect(sorted(fields) == sorted(FIELDS), f"fields with a value: {sorted(fields)}")
    for name, field in fields.items():
        expect(field.getRole() == pyatspi.ROLE_LABEL, f"{describe(field)} should be a label")
        digits = field.name.partition(" ")[2]
        expect(digits.isdigit(), f"{describe(field)} should read its digits after its plate")
        # Read once: the tenths move between two reads.
        reading = value(field)
        expect(reading >= 0 and reading == int(reading), f"{name} reads {reading}")
    expect(any(o.name == "Calcolo logaritmico del tempo mancante alla Sua dipartita"
               for o in objects), "no caption")
    # The value is the digits as they are now, and they count a tenth every 100 ms: read twice,
    # 5 s apart, the count went down by the time between, give or take a tick at either end (a
    # timer of 110 ms would fall 5 ticks behind). A loaded machine may delay a tick past the next
    # one, which is then lost: two are allowed for.
    first, start1, end1 = count(fields)
    time.sleep(5)
    second, start2, end2 = count(fields)
    ticks = first - second
    print(f"the count went down by {ticks} tenths in {start2 - end1:.2f} to {end2 - start1:.2f} s")
    fewest, most = int((start2 - end1) / 0.1) - 1 - 2, int((end2 - start1) / 0.1) + 1
    expect(fewest <= ticks <= most,
           f"the count went down by {ticks} tenths in {start2 - end1:.2f} to {end2 - start1:.2f} s"
           f" (from {first} to {second}): {fewest} to {most} expected")


def check_tips():
    top = window("Suggerimento del giorno")
    check_common(top, pyatspi.ROLE_DIALOG)
    focusable = [o for o in descendants(top) if o.getState().contains(pyatspi.STATE_FOCUSABLE)]
    expect(len(focusable) == 4, f"tab stops: {[describe(o) for o in focusable]}")

    # Keys reach the window once it is active, with the focus on OK; that focus is older than
    # the listener below, which then hears only what the keys do.
    ok = next(o for o in focusable if o.name == "OK")
    deadline = time.monotonic() + 5
    while not (top.getState().contains(pyatspi.STATE_ACTIVE)
               and ok.getState().contains(pyatspi.STATE_FOCUSED)):
        expect(time.monotonic() < deadline, "the tips window is not active with OK in focus")
        time.sleep(0.05)

    # Tab goes round the tab stops; each reads as something. Then the next button, pressed by
    # its access key, brings a new tip, which reaches the reader as a change of text and as a
    # notification that shows, each event of its own kind from an object of its own role.
    expected = {
        ("object:property-change:accessible-name", "label", TIPS[1]),
        ("object:state-changed:showing", "notification", TIPS[1]),
        ("object:property-change:accessible-description", "push button", "Successivo"),
    }
    focused, changes = [], []

    def on_event(event):
        source = event.source
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1:
                focused.append(source.name)
            return
        if event.type.startswith("object:state-changed:") and not event.detail1:
            return
        # Qt's bridge sends no new value along; the object has it.
        text = source.description if event.type.endswith("description") else source.name
        if text == TIPS[1]:
            changes.append((event.type, source.getRoleName(), source.name))

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "object:state-changed:showing",
                                           "object:property-change:accessible-name",
                                           "object:property-change:accessible-description")
    keys = ["Tab", "Tab", "Tab", "Tab", "alt+s"]
    deadline = time.monotonic() + 10

    def step():
        if keys and len(focused) >= 4 - len(keys) + 1:
            subprocess.run(["xdotool", "key", keys.pop(0)], check=True)
        if (not keys and expected <= set(changes)) or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(150, step)
    pyatspi.Registry.start()
    expect(focused[:4] == ["Non tutti sanno che...", "Successivo", "Lampadina", "OK"],
           f"Tab went through {focused}")
    # The new tip shows as a notification, which a reader speaks wherever the focus is.
    missing = sorted(expected - set(changes))
    expect(not missing, f"within 10 s no {missing} for the new tip; seen: {changes}")


{"countdown": check_countdown, "tips": check_tips}[sys.argv[1]]()
print(f"{sys.argv[1]}: ok")
