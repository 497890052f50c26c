#!/usr/bin/env bash
# Termination signals end the program quietly with status 0, without a tips window.
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

for signal in TERM HUP; do
    spy_clients
    start_app
    wait_window CountDown >/dev/null
    kill -s "$signal" "$APP"
    wait_exit 3 0
    sleep 0.1
    [ "$(most_clients)" -le 1 ] || fail "SIG$signal opened another window"
done

# With the tips window open, SIGTERM ends that too.
start_app
wait_window CountDown >/dev/null
wmctrl -c CountDown
wait_window "Suggerimento del giorno" >/dev/null
kill -s TERM "$APP"
wait_exit 3 0
echo "signals: ok"
