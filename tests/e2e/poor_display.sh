#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Displays the program cannot show itself on. On one of 8-bit colour, where Qt has nothing to
# paint with, it says so once on standard error and goes on without a crash: SIGTERM ends it with
# status 0, and so does a close, through the tips window. At a scale that leaves the screen no
# room for a window (QT_SCALE_FACTOR=0, and others no window fits at), it says so in one line
# and ends with status 1, as without a display. Without RANDR it runs as anywhere, and quietly.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/cwd"

# The program's own word on the display, once, whatever Qt says besides.
expect_said_once() {
    local said
    said=$(grep -c '^countdown: nothing can be drawn on the display' "$WORK/app.err") || true
    [ "$said" -eq 1 ] || fail "$1: said $said times that nothing can be drawn: $(head -c 2000 "$WORK/app.err")"
}

# Waits up to $1 seconds for the program to end with status $2; standard error is the row's to
# read.
ended_with() {
    local status=0
    wait_for "$1" "the program to end" app_ended
    wait "$APP" || status=$?
    [ "$status" -eq "$2" ] || fail "exit status $status, expected $2: $(tail -n 20 "$WORK/app.err")"
    [ ! -s "$WORK/app.out" ] || fail "the program wrote to standard output"
}

start_desktop 1024x768x8
start_app
id=$(wait_window "$CAPTION")
# Goes on past its first paint, with nothing to paint with: it answers from its event loop once
# it has drawn what it had to.
handled "$id" "8-bit display: the program"
kill -0 "$APP" || fail "8-bit display: the program ended while counting"
kill -s TERM "$APP"
ended_with 5 0
expect_said_once "8-bit display, SIGTERM"
echo "8-bit display, ended by SIGTERM: ok"

start_app
id=$(wait_window "$CAPTION")
handled "$id" "8-bit display: the program"
wmctrl -i -c "$id"
wait_window "Suggerimento del giorno" >/dev/null
wmctrl -c "Suggerimento del giorno"
ended_with 5 0
expect_said_once "8-bit display, closed"
echo "8-bit display, closed through the tips window: ok"

# Without RANDR (Xnest, Xvfb without it) Qt takes the screen from the core protocol, which serves
# the program as well, and says so: not on the program's standard error.
start_desktop 1024x768x24 openbox -extension RANDR
start_app
id=$(wait_window "$CAPTION")
expect_counting "$id" "without RANDR"
kill -s TERM "$APP"
wait_exit 3 0
echo "without RANDR: ok"

for scale in 0 -2 1e-300 nan; do
    status=0
    (cd "$WORK/cwd" && QT_SCALE_FACTOR=$scale "$COUNTDOWN") >"$WORK/app.out" 2>"$WORK/app.err" ||
        status=$?
    expect_eq "$status" 1 "QT_SCALE_FACTOR=$scale: exit status"
    expect_eq "$(cat "$WORK/app.err")" \
        "countdown: no window fits on the screen at QT_SCALE_FACTOR=$scale" \
        "QT_SCALE_FACTOR=$scale: standard error"
    [ ! -s "$WORK/app.out" ] || fail "QT_SCALE_FACTOR=$scale: wrote to standard output"
    [ -z "$(ls -A "$WORK/cwd")" ] || fail "QT_SCALE_FACTOR=$scale: left files behind"
    echo "QT_SCALE_FACTOR=$scale: ok"
done
echo "poor display: ok"
