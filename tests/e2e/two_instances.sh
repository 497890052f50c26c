#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two instances at once run independently: both windows show and count, and closing one, with
# its tips window, leaves the other counting.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# The ids of the visible windows named exactly $2, on one line, where they are $1.
windows_named() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null) || true
    # shellcheck disable=SC2086 # the ids on one line
    echo $ids
    [ "$(wc -w <<<"$ids")" -eq "$1" ]
}

# Waits up to 20 s until $1 windows named exactly $2 show, and prints their ids.
wait_windows() {
    wait_for 20 "$1 windows named '$2'" windows_named "$1" "$2"
    echo "$LAST"
}

start_app
first=$APP
start_app
second=$APP
read -r one two <<<"$(wait_windows 2 "$CAPTION")"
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
[ "$(wait_windows 1 "$CAPTION")" = "$two" ] || fail "the other window went"
expect_counting "$two" "the other window"
APP=$other
kill -s TERM "$APP"
wait_exit 3 0
echo "two instances: ok"
