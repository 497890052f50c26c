#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# When the X server goes away under it, the program ends within about two seconds with status 1:
# no hang, no abort, no core dump; with the countdown window alone and with the tips window open.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/cwd"
ulimit -c unlimited

# Waits for the program to end after the server went and checks how it ended.
expect_broken_connection() {
    local case=$1
    wait_exit 2 1
    wait "$XVFB" 2>/dev/null || true
    expect_contains "$(cat "$WORK/app.err")" "The X11 connection broke" "$case: standard error"
    [ -z "$(ls -A "$WORK/cwd")" ] || fail "$case: left files behind: $(ls -A "$WORK/cwd")"
}

start_app_here() {
    (cd "$WORK/cwd" && exec "$COUNTDOWN") >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
}

# Kills the X server with signal $1. One that SIGKILL ends leaves its socket in /tmp (and its lock
# file, where it has one), which the test removes as the server would have.
kill_server() {
    local display=${DISPLAY#:}
    end_process "$XVFB" "$1"
    [ "$1" != KILL ] || rm -f "/tmp/.X11-unix/X$display" "/tmp/.X$display-lock"
}

for how in TERM KILL; do
    start_desktop 1024x768x24
    start_app_here
    expect_counting "$(wait_window "$CAPTION")" "before the server goes"
    kill_server "$how"
    expect_broken_connection "counting, Xvfb got SIG$how"

    start_desktop 1024x768x24
    start_app_here
    wait_window "$CAPTION" >/dev/null
    wmctrl -c "$CAPTION"
    wait_window "Suggerimento del giorno" >/dev/null
    xdotool key alt+s
    kill_server "$how"
    expect_broken_connection "tips window open, Xvfb got SIG$how"
done
echo "X server dies: ok"
