#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program leaves nothing behind: run with a fresh HOME and runtime folder and no session bus
# named (a bare X session, ssh -X), both stay empty, and no process it started outlives it,
# whether SIGTERM ends it or Escape from the tips window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# Every process that carries the run's HOME in its environment, as whatever the program starts
# does (libdbus's dbus-launch and the dbus-daemon it starts for the display, above all).
started_by_run() {
    local proc environment
    for proc in /proc/[0-9]*; do
        environment=$(tr '\0' '\n' 2>/dev/null <"$proc/environ") || continue
        if grep -qxF "HOME=$WORK/run.home" <<<"$environment"; then
            echo "$proc: $(tr '\0' ' ' 2>/dev/null <"$proc/cmdline")"
        fi
    done
    return 0
}

# What the run's HOME holds: each file and folder with its size and time.
home_files() {
    (cd "$WORK/run.home" && find . -mindepth 1 -printf '%p %s %T@\n' | sort)
}

nothing_left() {
    [ -z "$(started_by_run)" ]
}

# A row: how the program ends, then the environment it runs in ("-u NAME" first, then
# "NAME=value").
row() {
    local ending=$1
    shift
    echo "row: $ending, $*"
    rm -rf "$WORK/run.home" "$WORK/run.runtime"
    mkdir -m 700 "$WORK/run.home" "$WORK/run.runtime"
    # Where the system's font caches are out of date (a build root unpacked from a tarball),
    # fontconfig writes caches of its own into any HOME whose user looks up a font, as every
    # program that draws text does. Written first, by fontconfig's own tool, they are no part of
    # what the program leaves.
    if command -v fc-list >/dev/null; then HOME="$WORK/run.home" fc-list >/dev/null 2>&1 || true; fi
    local before
    before=$(home_files)
    env "$@" HOME="$WORK/run.home" XDG_RUNTIME_DIR="$WORK/run.runtime" "$COUNTDOWN" \
        >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=($APP)
    wait_window CountDown >/dev/null
    if [ "$ending" = SIGTERM ]; then
        kill -s TERM "$APP"
    else
        wmctrl -c CountDown
        wait_window "Suggerimento del giorno" >/dev/null
        xdotool key Escape
    fi
    wait_exit 3 0
    poll nothing_left || fail "processes left running: $(started_by_run)"
    [ "$(home_files)" = "$before" ] ||
        fail "wrote into HOME: $(diff <(echo "$before") <(home_files) | grep '^>' | head)"
    [ -z "$(ls -A "$WORK/run.runtime")" ] ||
        fail "wrote into the runtime folder: $(cd "$WORK/run.runtime" && find . -mindepth 1 | head)"
}

for ending in SIGTERM Escape; do
    row "$ending" -u DBUS_SESSION_BUS_ADDRESS
    row "$ending" DBUS_SESSION_BUS_ADDRESS=
    # As a screen reader's user has it, though no bus can carry it here.
    row "$ending" -u DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
done
echo "leaves nothing: ok"
