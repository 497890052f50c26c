#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The countdown window under a window manager that tells frames no manager draws
# (hostile_manager.py): extents of -1 sent as a count, 2^31 - 1 or 5000, before the map, at it or
# after it, or changing every 50 ms; a frame window thousands of pixels large; a frame that would
# leave the fields no room. Each is ignored as if the manager had told nothing: the client keeps
# the whole outer box, or where the frame told before put it. An honest answer is waited for
# however long the manager is busy before it reads the request, so that the window is fitted to
# its frame from its first frame. The window has the focus, also where the manager drops it just
# after the map. The window counts on, and SIGTERM ends the program with status
# 0 and nothing on standard error.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# name | what the manager does (hostile_manager.py's options) | the client area once it is done,
# x y width height | where checked, the outer box at the first frame.
ROWS=(
    "honest extents|--before 1,1,20,1 --at 1,1,20,1|292 295 439 197|291 275 441 218"
    "drops the focus to nobody after the map|--before 1,1,20,1 --at 1,1,20,1 --drop-focus|292 295 439 197"
    "busy a third of a second before it answers|--before 1,1,20,1 --at 1,1,20,1 --busy 0.3|292 295 439 197|291 275 441 218"
    "honest frame window|--frame 1,1,20,1|292 295 439 197"
    "-1 before and at the map|--before 1,1,20,4294967295 --at 1,1,20,4294967295|291 275 441 218"
    "-1 before the map, an honest frame at it|--before 1,1,20,4294967295 --at 1,1,20,1|292 295 439 197"
    "2^31 - 1 at the map|--at 1,1,2147483647,1|291 275 441 218"
    "-1 half a second after the map|--before 1,1,20,1 --at 1,1,20,1 --late 1,1,20,4294967295|292 295 439 197"
    "5000 half a second after the map|--before 1,1,20,1 --at 1,1,20,1 --late 1,1,20,5000|292 295 439 197"
    "a frame window thousands of pixels large|--frame 3000,3000,3000,3000|291 275 441 218"
    "a frame that leaves the fields no room|--before 1,1,120,1 --at 1,1,120,1|291 275 441 218"
    "extents churning|--before 1,1,20,1 --at 1,1,20,1 --churn 1,1,20,4294967295 1,1,20,1 5000,5000,5000,5000 1,1,20,1 1,1,2147483647,1 --churn-for 3|292 295 439 197"
)

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Debian's python3-xlib is for Debian's own Python.
python=/usr/bin/python3
manager=$(dirname "$0")/hostile_manager.py

client_is() { [ "$(client_geometry "$1")" = "$2" ]; }


# The countdown window, once it shows; else the windows so named, shown or not, and what the
# manager and the program said.
shown_window() {
    window_named "$CAPTION" && return 0
    echo "windows named so: $(xdotool search --name "^$CAPTION\$" 2>/dev/null | tr '\n' ' ')" \
        "the manager: $(cat "$WORK/manager.err"); the program: $(cat "$WORK/app.err")"
    return 1
}

# Whether the manager, process $2, has said $1; gives up where it ended.
said() {
    grep -qx "$1" "$WORK/manager.out" && return 0
    kill -0 "$2" 2>/dev/null && return 1
    echo "the manager ended: $(cat "$WORK/manager.err")"
    return 255
}

for row in "${ROWS[@]}"; do
    IFS='|' read -r name options expected first <<<"$row"
    # An X server for each row: nothing the manager of the row before made or held is left.
    start_xvfb hostile 1024x768x24
    DISPLAY=":$(cat "$WORK/hostile.display")"
    export DISPLAY
    rm -f "$WORK/manager.out"
    # shellcheck disable=SC2086 # the options are words
    "$python" "$manager" $options >"$WORK/manager.out" 2>"$WORK/manager.err" &
    wm=$!
    PIDS+=("$wm")
    wait_for 20 "$name: the manager to start" said ready "$wm"

    if [ -n "$first" ]; then
        start_app_at_first_frame "$CAPTION"
        expect_eq "$FIRST_FRAME" "$first" "$name: the outer box at the first frame"
    else
        start_app
    fi
    wait_for 20 "$name: the countdown window" shown_window
    id=$LAST
    # The manager has done all it does to the window, and the program has handled what that
    # told it.
    wait_for 20 "$name: the manager to be done with the window" said "done" "$wm"
    handled "$id"
    wait_for 10 "$name: the countdown window $id to have the focus" focused "$id"
    poll client_is "$id" "$expected" || true
    expect_eq "$(client_geometry "$id")" "$expected" "$name: client area"
    # Where it got there, it stays, once the program follows the window no more.
    wait_unwatched "$APP"
    expect_eq "$(client_geometry "$id")" "$expected" "$name: client area once settled"
    expect_counting "$id" "$name"
    kill -s TERM "$APP"
    wait_exit 5 0
    end_process "$wm"
    end_process "$XVFB"
    echo "$name: ok"
done
echo "hostile manager: ok"
