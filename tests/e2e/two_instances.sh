#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two instances at once run independently: both windows show and count, and closing one, with
# its tips window, leaves the other counting.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# Waits up to 5 s until $1 windows named exactly $2 show, and prints their ids.
wait_windows() {
    local count=$1 name=$2 ids
    for _ in $(seq 100); do
        ids=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null) || true
        if [ "$(wc -w <<<"$ids")" -eq "$count" ]; then
            # shellcheck disable=SC2086 # the ids on one line
            echo $ids
            return 0
        fi
        sleep 0.05
    done
    fail "not $count windows named '$name' within 5s: $ids"
}

start_app
first=$APP
start_app
second=$APP
read -r one two <<<"$(wait_windows 2 CountDown)"
# Both open centred on top of each other: side by side each shows whole. Moved as by hand, once
# the programs follow their windows no more: the manager's placement and their corrections of it
# are over.
wait_unwatched "$first"
wait_unwatched "$second"
xdotool windowmove --sync "$one" 0 0 windowmove --sync "$two" 520 400
expect_counting "$one" "the first window"
expect_counting "$two" "the second window"

# Close the window at the top left: its program opens its tips window, which OK closes.
pid_one=$(xdotool getwindowpid "$one")
wmctrl -i -c "$one"
wait_window "Suggerimento del giorno" >/dev/null
xdotool key Escape
APP=$pid_one
wait_exit 3 0

other=$([ "$pid_one" = "$first" ] && echo "$second" || echo "$first")
kill -0 "$other" 2>/dev/null || fail "closing one instance ended the other"
[ "$(wait_windows 1 CountDown)" = "$two" ] || fail "the other window went"
expect_counting "$two" "the other window"
APP=$other
kill -s TERM "$APP"
wait_exit 3 0
echo "two instances: ok"
