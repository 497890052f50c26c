#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the countdown window opens the tips window in its place, ready for the keyboard.
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# The window manager's close request, as from the close box or the system menu.
spy_clients
start_app
wait_window CountDown >/dev/null
wmctrl -c CountDown
tips=$(wait_window "Suggerimento del giorno")
for i in $(seq 40); do
    xdotool search --onlyvisible --name '^CountDown$' >/dev/null 2>&1 || break
    sleep 0.05
done
xdotool search --onlyvisible --name '^CountDown$' >/dev/null 2>&1 && fail "the countdown window stays open"

expect_eq "$(client_geometry "$tips")" "87 54 361 201" "client area"
decorations=$(xprop -id "$tips" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
expect_eq "$decorations" "0x1e" "decorations: sizable border, title, menu, no minimise or maximise"
hints=$(xprop -id "$tips" WM_NORMAL_HINTS)
min=$(awk '/minimum size/ {print $(NF-2), $NF}' <<<"$hints")
max=$(awk '/maximum size/ {print $(NF-2), $NF}' <<<"$hints")
[ -z "$min" ] || [ "$min" != "$max" ] || fail "the tips window should be sizable"
expect_contains "$(xprop -id "$tips" _NET_WM_STATE)" _NET_WM_STATE_SKIP_TASKBAR "window state"
icons=$(xprop -id "$tips" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort | tr '\n' ' ')
expect_eq "$icons" "Icon (16 x 16) Icon (32 x 32) " "window icon sizes"

# Active at once, so that keys typed now reach it.
active=""
for i in $(seq 40); do
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')
    [ "$((active))" -eq "$tips" ] && break
    sleep 0.05
done
[ "$((active))" -eq "$tips" ] || fail "the tips window is not active"

# Alt+S five times: each shows a new tip; a sixth press on the greyed button changes nothing.
snapshot "$tips" "$WORK/tip0.xwd"
for press in 1 2 3 4 5 6; do
    xdotool key alt+s
    sleep 0.4 # the access key animates the button before it clicks
    snapshot "$tips" "$WORK/tip$press.xwd"
    previous="$WORK/tip$((press - 1)).xwd"
    if [ "$press" -le 5 ]; then
        cmp -s "$previous" "$WORK/tip$press.xwd" && fail "press $press showed nothing new"
    else
        cmp -s "$previous" "$WORK/tip$press.xwd" || fail "the sixth press changed the window"
    fi
done
kill -0 "$APP" || fail "the program ended before OK"

xdotool key Escape
wait_exit 3 0
sleep 0.1
expect_eq "$(distinct_clients)" 2 "windows shown: the countdown and one tips window"

# The window manager's close key, then Enter on OK, which has the focus.
start_app
wait_window CountDown >/dev/null
sleep 0.2
xdotool key alt+F4
wait_window "Suggerimento del giorno" >/dev/null
sleep 0.2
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
click_close_box "$(wait_window CountDown)"
click_close_box "$(wait_window "Suggerimento del giorno")"
wait_exit 3 0
echo "tips window: ok"
