#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the countdown window opens the tips window in its place, ready for the keyboard.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# The window manager's close request, as from the close box or the system menu.
spy_clients
start_app
wait_window "$CAPTION" >/dev/null
wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")
wait_for 10 "the countdown window to close" eval '! window_named "$CAPTION"'

expect_eq "$(client_geometry "$tips")" "87 54 361 201" "client area"
expect_decorations_and_icons "$tips" "tips window" 0x26,0x1e
expect_sizable "$tips" "tips window"
expect_contains "$(xprop -id "$tips" _NET_WM_STATE)" _NET_WM_STATE_SKIP_TASKBAR "window state"

# Active at once, so that keys typed now reach it.
wait_active "$tips" "the tips window"

# Alt+S once for every tip after the first: each shows a tip not seen before; one press more, on
# the greyed button, changes nothing, once the program has handled it.
record_tips "$tips"
snapshot "$tips" "$WORK/last.xwd"
xdotool key alt+s
handled "$tips"
snapshot "$tips" "$WORK/after.xwd"
cmp -s "$WORK/last.xwd" "$WORK/after.xwd" || fail "a press after the last tip changed the window"
kill -0 "$APP" || fail "the program ended before OK"

xdotool key Escape
wait_exit 3 0
shown=$(distinct_clients)
expect_eq "$shown" 2 "windows shown: the countdown and one tips window"

# The window manager's close key, then Enter on OK, which has the focus.
start_app
wait_active "$(wait_window "$CAPTION")" "the countdown window"
xdotool key alt+F4
wait_active "$(wait_window "Suggerimento del giorno")" "the tips window"
xdotool key Return
wait_exit 3 0
# The close boxes themselves, clicked: the countdown window's opens the tips window, the tips
# window's ends the program although OK's handler does not run.
click_close_box() {
    local x y w h
    read -r x y w h <<<"$(outer_geometry "$1")"
    xdotool mousemove $((x + w - 9)) $((y + 10)) click 1
}
start_app
click_close_box "$(wait_window "$CAPTION")"
click_close_box "$(wait_window "Suggerimento del giorno")"
wait_exit 3 0
echo "tips window: ok"
