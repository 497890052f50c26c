#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager whose focus follows the pointer and which ignores activation (lwm), the
# program sets the focus on its new window itself, but never takes it from another program: the
# window of another program that has the focus as the countdown window shows keeps it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$WORK/runtime"
# shellcheck disable=SC2174 # the work folder exists: only the runtime folder is made
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
start_manager lwm lwm no
DISPLAY=":$(cat "$WORK/lwm.display")"
export DISPLAY
wait_managed lwm

# Another program's window in the top left corner, clear of where the countdown window opens,
# with the pointer over it: lwm gives it the focus.
xclock -geometry 100x100+0+0 -title other >/dev/null 2>&1 &
PIDS+=($!)
other=$(wait_window other 10)
xdotool mousemove 50 50
wait_for 10 "the other program's window to get the focus" focused "$other"

start_app
countdown=$(wait_window "$CAPTION" 10)
# Past the moment it shows, and every event it was sent by then handled: where the program would
# set the focus on it, it has.
handled "$countdown"
focus=$(xdotool getwindowfocus)
printf -v moved "the focus went from the other program's window %#x to %#x (the countdown window:" \
    "$other" "$focus"
[ "$focus" = "$other" ] || fail "$moved $(printf %#x "$countdown"))"
kill -s TERM "$APP"
wait_exit 5 0
echo "others' focus: ok"
