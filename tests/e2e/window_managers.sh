#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The countdown window under the window managers people run, and under none: the same outer box,
# centred; off the task bar after the map; mapped about as soon as under openbox; its close
# request opens the tips window with the focus, where Escape ends the program.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# name | how the manager starts | whether it needs a session bus | how the user asks the window to
# close | extra time to map, in ms | whether it lets the user minimise the windows anyway
ROWS=(
    "openbox|openbox --sm-disable|no|wmctrl -c CountDown|0|minimise"
    "kwin|kwin_x11|bus|wmctrl -c CountDown|400|minimise"
    "mutter|mutter --x11|bus|wmctrl -c CountDown|400|no"
    "xfwm4|xfwm4|bus|wmctrl -c CountDown|100|no"
    "marco|marco|bus|wmctrl -c CountDown|100|no"
    "fluxbox|fluxbox|no|wmctrl -c CountDown|100|no"
    "twm|twm|no|xdotool key alt+F4|100|no"
    "none||no|-|100|no"
)

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the program and sets MAP_MS to the milliseconds until its window is mapped.
time_to_map() {
    local start id
    start=$(now_ms)
    start_app
    until id=$(xdotool search --onlyvisible --name '^CountDown$' 2>/dev/null | head -n 1) &&
        [ -n "$id" ]; do
        kill -0 "$APP" 2>/dev/null || fail "the program ended before its window showed"
        [ $(($(now_ms) - start)) -lt 10000 ] || fail "no window within 10 s"
    done
    MAP_MS=$(($(now_ms) - start))
}

# One start, ended by SIGTERM; its time to map goes into the variable named $1 if it is quicker.
quicker_start() {
    time_to_map
    kill -s TERM "$APP"
    wait_exit 5 0
    [ "$MAP_MS" -ge "${!1}" ] || printf -v "$1" '%s' "$MAP_MS"
}

# The quickest of five starts under this display's manager into QUICKEST_MS, and of five under
# openbox into OPENBOX_MS. The two take turns, so that both see the same load: one slow start on
# a busy machine says nothing, and neither does a busy spell that only one of them met.
quickest_map() {
    local run here=$DISPLAY openbox
    openbox=":$(cat "$WORK/openbox.display")"
    QUICKEST_MS=999999
    OPENBOX_MS=999999
    for run in 1 2 3 4 5; do
        if [ "$here" != "$openbox" ]; then
            DISPLAY=$openbox quicker_start OPENBOX_MS
        fi
        quicker_start QUICKEST_MS
    done
    # Under openbox itself the two are one.
    [ "$here" != "$openbox" ] || OPENBOX_MS=$QUICKEST_MS
}

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

wm_state() { xprop -id "$1" WM_STATE | awk '/window state:/ {print $3}'; }

# Whether window $1 is in state $2 and, unless it is minimised, off the task bar and the pager.
in_state() {
    local state
    [ "$(wm_state "$1")" = "$2" ] || return 1
    state=$(xprop -id "$1" _NET_WM_STATE)
    if [ "$2" = Iconic ]; then
        ! grep -q -e SKIP_TASKBAR -e SKIP_PAGER <<<"$state"
    else
        grep -q SKIP_TASKBAR <<<"$state" && grep -q SKIP_PAGER <<<"$state"
    fi
}

# Minimises window $2 as its minimise box does, which must bring it into the task bar, the way
# back to it; brought back, it leaves the task bar again.
check_minimise() {
    local name=$1 id=$2 what=$3
    xdotool windowminimize "$id"
    poll in_state "$id" Iconic ||
        fail "$name: $what minimised: $(wm_state "$id"), $(xprop -id "$id" _NET_WM_STATE)"
    wmctrl -i -a "$id"
    poll in_state "$id" Normal ||
        fail "$name: $what brought back: $(wm_state "$id"), $(xprop -id "$id" _NET_WM_STATE)"
}

# Polls up to 3 s for the outer box, which a manager that tells the frame only after the map
# gets a moment later.
wait_outer() {
    local id=$1 expected=$2 got i
    for i in $(seq 60); do
        got=$(outer_geometry "$id")
        [ "$got" = "$expected" ] && break
        sleep 0.05
    done
    echo "$got"
}

for row in "${ROWS[@]}"; do
    IFS='|' read -r name command bus _ _ _ <<<"$row"
    start_manager "$name" "$command" "$bus"
done

for row in "${ROWS[@]}"; do
    IFS='|' read -r name command _ close slack minimise <<<"$row"
    export DISPLAY=":$(cat "$WORK/$name.display")"
    [ -z "$command" ] || wait_managed "$name"

    quickest_map
    map=$QUICKEST_MS
    openbox_map=$OPENBOX_MS
    echo "$name: mapped after $map ms (openbox: $openbox_map ms)"
    # A manager's own work at the map (framing, drawing the title) stretches with the machine's
    # load as openbox's time does; a wait for something that never comes does not.
    allowed=$((openbox_map * 3 / 2 + slack))
    [ "$map" -le "$allowed" ] ||
        fail "$name: mapped after $map ms, more than $allowed ms (openbox: $openbox_map ms)"

    start_app
    id=$(wait_window CountDown 10)
    seen=$(now_ms)
    # 441 x 218 outside, centred by flooring: (1024 - 441) / 2 = 291, (768 - 218) / 2 = 275.
    expect_eq "$(wait_outer "$id" "291 275 441 218")" "291 275 441 218" "$name: outer geometry"
    echo "$name: outer box exact $(($(now_ms) - seen)) ms after the window was seen mapped"
    poll focused "$id" || fail "$name: the countdown window has no focus"
    # Some managers take the state away as they map the window; they have by now.
    state=$(xprop -id "$id" _NET_WM_STATE)
    expect_contains "$state" _NET_WM_STATE_SKIP_TASKBAR "$name: window state"
    expect_contains "$state" _NET_WM_STATE_SKIP_PAGER "$name: window state"
    expect_decorations_and_icons "$id" "$name"
    expect_fixed_size "$id" "$name"
    if [ "$minimise" = minimise ]; then check_minimise "$name" "$id" "countdown window"; fi

    if [ "$close" = - ]; then
        # Nothing to close the window with but a signal.
        kill -s TERM "$APP"
        wait_exit 5 0
    else
        # The pointer on the window, as the user's hand is when closing it (twm's key closes the
        # window under the pointer), then where the tips window opens: a manager whose focus
        # follows the pointer gives it to the window there.
        xdotool mousemove 500 400
        $close
        tips=$(wait_window "Suggerimento del giorno" 10)
        xdotool mousemove 200 150
        expect_eq "$(client_geometry "$tips")" "87 54 361 201" "$name: tips window client area"
        poll focused "$tips" || true
        expect_eq "$(xdotool getwindowfocus)" "$tips" "$name: the window with the focus"
        if [ "$minimise" = minimise ]; then
            check_minimise "$name" "$tips" "tips window"
            poll focused "$tips" || fail "$name: the tips window brought back has no focus"
        fi
        xdotool key Escape
        wait_exit 5 0
    fi
    [ ! -s "$WORK/app.err" ] || fail "$name: the program wrote to standard error: $(cat "$WORK/app.err")"
    echo "$name: ok"
done
echo "window managers: ok"
