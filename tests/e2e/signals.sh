#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Termination signals end the program quietly with status 0, without a tips window: SIGTERM,
# SIGHUP, SIGXCPU (the processor time allowed used up) and SIGINT, each unless it was ignored at
# start (SIGINT in a background job, SIGHUP under nohup).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# Whether the job runs the program $1: until then it is the shell's fork.
runs_program() { [ "$(readlink "/proc/$APP/exe" 2>/dev/null)" = "$1" ]; }

# Waits up to 10 s until the job runs the program: until then it is the shell's fork, which sets
# what the job ignores only on its way to the program.
wait_exec() {
    wait_for 10 "the job to start the program" runs_program "$(readlink -f "$COUNTDOWN")"
}

# While counting.
for signal in TERM HUP INT XCPU; do
    spy_clients
    start_app_job
    wait_exec
    ! signal_ignored 2 || fail "a job of an interactive shell should start with SIGINT at its default"
    wait_window "$CAPTION" >/dev/null
    kill -s "$signal" "$APP"
    wait_exit 3 0
    shown=$(distinct_clients)
    [ "$shown" -le 1 ] || fail "SIG$signal opened another window"
done

# With the tips window open, each ends that too.
for signal in TERM HUP INT XCPU; do
    start_app_job
    wait_window "$CAPTION" >/dev/null
    wmctrl -c "$CAPTION"
    wait_window "Suggerimento del giorno" >/dev/null
    kill -s "$signal" "$APP"
    wait_exit 3 0
done

# A signal ignored at start stays so: SIGINT in a background job of a script, SIGHUP under
# nohup, SIGTERM where the caller chose to. Another signal ends the program then.
for signal in INT HUP TERM; do
    number=$(kill -l "$signal")
    trap '' "$signal"
    start_app
    trap - "$signal"
    wait_exec
    signal_ignored "$number" || fail "the program should start with SIG$signal ignored"
    countdown=$(wait_window "$CAPTION")
    kill -s "$signal" "$APP"
    # The kernel drops a signal that is ignored as it is sent. Had the program taken it, it would
    # have closed its window and ended before it answered through it.
    signal_ignored "$number" || fail "SIG$signal is no longer ignored"
    handled "$countdown" "the program, sent a SIG$signal it ignores,"
    kill -0 "$APP" 2>/dev/null || fail "SIG$signal ended a program that started with it ignored"
    xdotool search --onlyvisible --name "^$CAPTION\$" >/dev/null ||
        fail "the countdown window went on SIG$signal"
    if [ "$signal" = TERM ]; then kill -s HUP "$APP"; else kill -s TERM "$APP"; fi
    wait_exit 3 0
done
echo "signals: ok"
