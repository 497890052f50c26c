#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Termination signals end the program quietly with status 0, without a tips window: SIGTERM,
# SIGHUP, SIGXCPU (the processor time allowed used up), and SIGINT unless it was ignored at start,
# as in a background job.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# Waits until the job runs the program: until then it is the shell's fork, which sets what the
# job ignores only on its way to the program.
wait_exec() {
    local program
    program=$(readlink -f "$COUNTDOWN")
    for _ in $(seq 2000); do
        [ "$(readlink "/proc/$APP/exe" 2>/dev/null)" = "$program" ] && return 0
        sleep 0.005
    done
    fail "the job did not start the program within 10 s"
}

# While counting.
for signal in TERM HUP INT XCPU; do
    spy_clients
    start_app_job
    wait_exec
    ! signal_ignored 2 || fail "a job of an interactive shell should start with SIGINT at its default"
    wait_window CountDown >/dev/null
    kill -s "$signal" "$APP"
    wait_exit 3 0
    shown=$(distinct_clients)
    [ "$shown" -le 1 ] || fail "SIG$signal opened another window"
done

# With the tips window open, each ends that too.
for signal in TERM HUP INT XCPU; do
    start_app_job
    wait_window CountDown >/dev/null
    wmctrl -c CountDown
    wait_window "Suggerimento del giorno" >/dev/null
    kill -s "$signal" "$APP"
    wait_exit 3 0
done

# A background job of a script starts with SIGINT ignored, and it stays so.
start_app
wait_exec
signal_ignored 2 || fail "the test's own job should start with SIGINT ignored"
countdown=$(wait_window CountDown)
kill -s INT "$APP"
# The kernel drops a signal that is ignored as it is sent. Had the program taken it, it would
# have closed its window and ended before it answered through it.
signal_ignored 2 || fail "SIGINT is no longer ignored"
handled "$countdown" "the program, sent a SIGINT it ignores,"
kill -0 "$APP" 2>/dev/null || fail "SIGINT ended a program that started with it ignored"
xdotool search --onlyvisible --name '^CountDown$' >/dev/null || fail "the countdown window went"
kill -s TERM "$APP"
wait_exit 3 0
echo "signals: ok"
