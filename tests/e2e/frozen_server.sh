#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM, SIGHUP and SIGINT end the program with status 0 within a second whatever the X server
# does: one that accepts the connection and never answers (silent_server.py), one stopped before
# the program starts, and one that freezes while the countdown window is open. Where the program
# could not close its windows in order, it says so on standard error; it never opens the tips
# window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
python=/usr/bin/python3

# Whether the program waits for the X server's answer with no end: its main thread blocked in
# poll(2) with no timeout (ppoll(2) with none, where the system has no poll), the X connection
# made. The event loop's waits have timeouts, and the program is not there yet.
waits_for_server() {
    local call first second third
    read -r call first second third _ <"/proc/$APP/syscall" || return 255
    echo "system call $call $first $second $third"
    case $(uname -m):$call in
    x86_64:7) [ "$third" = 0xffffffff ] ;;
    x86_64:271 | aarch64:73) [ "$third" = 0x0 ] ;;
    *) return 1 ;;
    esac
}

# Sends signal $1 to the program, which must end with status 0 within a second; $2 names the case.
# With $3 "said", standard error must tell why it ended without closing its windows in order;
# otherwise it stays empty.
expect_ended_by() {
    local signal=$1 case=$2 said=${3:-} sent status=0 took
    kill -0 "$APP" 2>/dev/null || fail "$case: the program ended before SIG$signal"
    sent=${EPOCHREALTIME/./}
    kill -s "$signal" "$APP"
    until_true 1 app_ended || fail "$case: still running 1 s after SIG$signal"
    took=$(((${EPOCHREALTIME/./} - sent) / 1000))
    wait "$APP" || status=$?
    [ "$status" -eq 0 ] || fail "$case: exit status $status after SIG$signal: $(cat "$WORK/app.err")"
    [ ! -s "$WORK/app.out" ] || fail "$case: wrote to standard output: $(cat "$WORK/app.out")"
    if [ -n "$said" ]; then
        expect_contains "$(cat "$WORK/app.err")" "countdown: SIG$signal: could not close" "$case"
    else
        [ ! -s "$WORK/app.err" ] || fail "$case: wrote to standard error: $(cat "$WORK/app.err")"
    fi
    echo "$case: ended ${took} ms after SIG$signal"
}

# A server that never answers, on a display of its own.
mkfifo "$WORK/silent.fifo"
"$python" "$(dirname "$0")/silent_server.py" >"$WORK/silent.fifo" 2>"$WORK/silent.err" &
silent=$!
PIDS+=("$silent")
read -r -t 20 number <"$WORK/silent.fifo" ||
    fail "waited 20 s for the silent server to listen; saw: $(cat "$WORK/silent.err")"
echo "$number" >"$WORK/silent.display"
for signal in TERM HUP INT; do
    DISPLAY=":$(cat "$WORK/silent.display")" start_app_job
    wait_for 20 "the program to wait for the silent server" waits_for_server
    expect_ended_by "$signal" "a server that never answers"
done
# It removes the lock file it made.
kill "$silent"
wait "$silent" 2>/dev/null || true
[ ! -e "/tmp/.X$(cat "$WORK/silent.display")-lock" ] || fail "the silent server left its lock file"

for signal in TERM HUP INT; do
    start_xvfb stopped 1024x768x24
    kill -s STOP "$XVFB"
    DISPLAY=":$(cat "$WORK/stopped.display")" start_app_job
    wait_for 20 "the program to wait for the stopped server" waits_for_server
    expect_ended_by "$signal" "a server stopped before the start"
    kill -s CONT "$XVFB"
    kill "$XVFB"
    wait "$XVFB" 2>/dev/null || true
done

for signal in TERM HUP INT; do
    start_desktop 1024x768x24
    spy_clients
    start_app_job
    expect_counting "$(wait_window "$CAPTION")" "before the server froze"
    kill -s STOP "$XVFB"
    expect_ended_by "$signal" "a server frozen while the window is open" said
    kill -s CONT "$XVFB"
    [ "$(distinct_clients)" -le 1 ] || fail "SIG$signal with the server frozen opened a window"
    kill "$XVFB"
    wait "$XVFB" 2>/dev/null || true
done
echo "frozen server: ok"
