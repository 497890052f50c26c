#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The countdown window under the window managers people run, tiling ones too, and under none: the
# same outer box, centred; off the task bar after the map; mapped about as soon as under openbox;
# its close request opens the tips window at its place with the focus, where Escape ends the
# program. Each manager runs on a display of its own, a few at once; a manager that is not
# installed is skipped.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# name | how the manager starts | whether it needs a session bus | how the user asks the window to
# close: through the manager (wmctrl), by its key (key), with the WM_DELETE_WINDOW message a
# manager without EWMH close requests sends (delete), or nothing (-) | extra time to map, in ms |
# whether it lets the user minimise the windows anyway | whether the window keeps its task-bar
# and pager states (kept), only the task-bar one (awesome drops the pager's, which it has no use
# for), or neither (evilwm rewrites them at every change of the focus, matchbox empties them) |
# whether the countdown window's outer box and the tips window's client area are exact from each
# window's first frame (first), the tips window's alone (tips: the manager tells its frame only at
# the countdown window's map, and where it puts a client against its request too), or only a
# moment later (-), the pointer away from the windows as each appears | where the pointer is when the countdown window is closed: on the
# window, as the user's hand is when closing it (on), or away from both windows (away) |
# whether the windows keep their place (place) or the manager fills the screen with them (fills)
ROWS=(
    "openbox|openbox --sm-disable|no|wmctrl|0|minimise|kept|first|on|place"
    "kwin|kwin_x11|bus|wmctrl|400|minimise|kept|-|on|place"
    "mutter|mutter --x11|bus|wmctrl|400|no|kept|first|on|place"
    "xfwm4|xfwm4|bus|wmctrl|100|no|kept|first|on|place"
    "marco|marco|bus|wmctrl|100|no|kept|first|on|place"
    "fluxbox|fluxbox|no|wmctrl|100|no|kept|tips|on|place"
    "twm|twm|no|key|100|no|kept|first|on|place"
    "none||no|-|100|no|kept|first|on|place"
    "i3|i3 -a|no|wmctrl|100|no|kept|first|away|place"
    "bspwm|bspwm|no|wmctrl|100|no|kept|first|away|place"
    "xmonad|xmonad|no|delete|100|no|kept|-|on|place"
    "herbstluftwm|herbstluftwm|no|wmctrl|100|no|kept|-|on|place"
    "awesome|awesome|no|wmctrl|100|no|taskbar|-|on|place"
    "pekwm|pekwm|no|delete|100|no|kept|first|on|place"
    "cwm|cwm|no|wmctrl|100|no|kept|first|away|place"
    "fvwm|fvwm|no|wmctrl|100|no|kept|tips|on|place"
    "wmaker|wmaker --no-dock --no-clip|no|wmctrl|100|no|kept|tips|on|place"
    "enlightenment|enlightenment_start -profile standard|bus|delete|400|no|kept|-|on|place"
    "evilwm|evilwm|no|delete|100|no|rewritten|-|on|place"
    "jwm|jwm|no|wmctrl|100|no|kept|first|on|place"
    "compiz|compiz --replace --sm-disable core decoration move resize place|bus|wmctrl|400|no|kept|-|on|place"
    "sawfish|sawfish|no|delete|100|minimise|kept|first|away|place"
    "ctwm|ctwm|no|delete|100|minimise|kept|first|away|place"
    "afterstep|afterstep|no|delete|700|no|kept|-|away|place"
    "lwm|lwm|no|delete|100|no|kept|first|away|place"
    "dwm|dwm|no|delete|100|no|kept|first|away|place"
    "muffin|muffin --replace --sm-disable|bus|wmctrl|400|no|kept|first|away|place"
    "budgie-wm|budgie-wm --x11 --replace --sm-disable|bus|wmctrl|400|no|kept|first|away|place"
    "spectrwm|spectrwm|no|delete|100|no|kept|first|away|place"
    "matchbox|matchbox-window-manager|no|delete|100|no|rewritten|-|away|fills"
    "mwm|mwm|no|delete|100|no|kept|-|away|place"
    "fvwm1|fvwm1|no|delete|100|no|kept|-|away|place"
    "vtwm|vtwm|no|delete|100|no|kept|first|away|place"
    "subtle|subtle|no|delete|100|no|rewritten|-|away|place"
    "kwin-composited|env KWIN_COMPOSE=O2 kwin_x11|bus|wmctrl|400|minimise|kept|-|away|place"
    "xfwm4-composited|xfwm4 --compositor=on|bus|wmctrl|100|no|kept|first|away|place"
    "openbox-picom|openbox --sm-disable|no|wmctrl|100|minimise|kept|first|away|place"
)

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# No session bus for the program: libdbus would start one for the display, which outlives it.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$WORK/runtime"
# shellcheck disable=SC2174 # the work folder exists: only the runtime folder is made
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# Debian's python3-xlib is for Debian's own Python.
python=/usr/bin/python3
delete_window=$(dirname "$0")/delete_window.py
wait_mapped=$(dirname "$0")/wait_mapped.py
# Each manager's own configuration in its HOME, not the user's.
unset XDG_CONFIG_HOME

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# Each manager's own set-up in its HOME, where Debian's defaults are not enough.
prepare_home() {
    local name=$1 home=$2
    case $name in
    twm) twmrc >"$home/.twmrc" ;;
    bspwm)
        # Without a desktop bspwm manages no window.
        mkdir -p "$home/.config/bspwm"
        printf '#!/bin/sh\nbspc monitor -d I\n' >"$home/.config/bspwm/bspwmrc"
        chmod +x "$home/.config/bspwm/bspwmrc"
        ;;
    spectrwm)
        # As its users float a window at its own place; otherwise it tiles the countdown window.
        mkdir -p "$home/.config/spectrwm"
        echo 'quirk[countdown:countdown] = FLOAT + ANYWHERE' >"$home/.config/spectrwm/spectrwm.conf"
        ;;
    esac
}

# The program's window named $1 on this display, started as $APP.
app_window() {
    local ids
    ids=$(xdotool search --all --onlyvisible --pid "$APP" --name "^$1\$" 2>/dev/null) || true
    [ -n "$ids" ] && echo "${ids%%$'\n'*}"
}

# Starts the program and sets MAP_MS to the milliseconds until its window is mapped, as the X
# server tells a watcher that was ready before the start; $1 names the time, for a failure.
time_to_map() {
    local start
    start_watcher "$wait_mapped" "$CAPTION"
    start=$(now_ms)
    start_app
    watcher_result "no window within 10 s on display $DISPLAY (timing $1)"
    MAP_MS=$((${WATCHED#* } - start))
}

# One start, ended by SIGTERM; its time to map goes into the variable named $1 if it is quicker.
quicker_start() {
    time_to_map "$1"
    kill -s TERM "$APP"
    wait_exit 5 0
    [ "$MAP_MS" -ge "${!1}" ] || printf -v "$1" '%s' "$MAP_MS"
}

# The quickest of five starts under this display's manager into QUICKEST_MS, and of five under
# openbox into OPENBOX_MS. The two take turns, so that both see the same load: one slow start on
# a busy machine says nothing, and neither does a busy spell that only one of them met.
quickest_map() {
    local here=$DISPLAY
    QUICKEST_MS=999999
    OPENBOX_MS=999999
    for _ in 1 2 3 4 5; do
        if [ "$here" != "$OPENBOX_DISPLAY" ]; then
            DISPLAY=$OPENBOX_DISPLAY quicker_start OPENBOX_MS
        fi
        quicker_start QUICKEST_MS
    done
    # Under openbox itself the two are one.
    [ "$here" != "$OPENBOX_DISPLAY" ] || OPENBOX_MS=$QUICKEST_MS
}

wm_state() { xprop -id "$1" WM_STATE | awk '/window state:/ {print $3}'; }

# Whether window $1 is in state $2 and, unless it is minimised, off the task bar and the pager.
in_state() {
    local state
    [ "$(wm_state "$1")" = "$2" ] || return 1
    state=$(xprop -id "$1" _NET_WM_STATE)
    if [ "$2" = Iconic ]; then
        if grep -q -e SKIP_TASKBAR -e SKIP_PAGER <<<"$state"; then return 1; fi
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

outer_is() { [ "$(outer_geometry "$1")" = "$2" ]; }

# The client area of window $1 on the screen: inside the border a manager may give the window
# itself (bspwm, cwm), where xwininfo counts from.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} /Border width:/ {b=$3} END {print x + b, y + b, w, h}'
}

client_is() { [ "$(client_area "$1")" = "$2" ]; }

# Closes window $2 of the program the way row $1 does.
ask_to_close() {
    case $1 in
    wmctrl) wmctrl -i -c "$2" ;;
    key) xdotool key alt+F4 ;;
    delete) "$python" "$delete_window" "$2" ;;
    esac
}

# Watches for the first frame of the window named $1: its outer box, or with "client" as $2 its
# client area; returns once the watcher is ready.
watch_first_frame() {
    start_watcher "$E2E/first_frame.py" "$1" ${2:+"$2"}
}

# Waits for the watcher of watch_first_frame and checks what it saw against $3.
expect_first_frame() {
    local name=$1 which=$2
    watcher_result "$name: no first frame of the $which window within 10 s"
    expect_eq "$WATCHED" "$3" "$name: the $which window at its first frame"
}

# One row of the table, on the display of its own manager; what it finds goes to standard output.
run_row() {
    local name=$1 command=$2 close=$4 slack=$5 minimise=$6 taskbar=$7 first=$8 pointer=$9
    local place=${10}
    local id seen state tips allowed motif
    DISPLAY=":$(cat "$WORK/$name.display")"
    export DISPLAY
    # A user's pointer may be anywhere: where the manager gives the focus to the window under it,
    # the program still gives it to its own windows. Away from them as they appear.
    xdotool mousemove 0 0

    quickest_map
    echo "$name: mapped after $QUICKEST_MS ms (openbox: $OPENBOX_MS ms)"
    # A manager's own work at the map (framing, drawing the title) stretches with the machine's
    # load as openbox's time does; a wait for something that never comes does not.
    allowed=$((OPENBOX_MS * 3 / 2 + slack))
    [ "$QUICKEST_MS" -le "$allowed" ] ||
        fail "$name: mapped after $QUICKEST_MS ms, more than $allowed ms (openbox: $OPENBOX_MS ms)"

    [ "$first" != first ] || watch_first_frame "$CAPTION"
    start_app
    [ "$first" != first ] || expect_first_frame "$name" countdown "291 275 441 218"
    wait_for 20 "$name: the countdown window mapped" app_window "$CAPTION"
    id=$LAST
    seen=$(now_ms)
    # 441 x 218 outside, centred by flooring: (1024 - 441) / 2 = 291, (768 - 218) / 2 = 275. A
    # manager that tells the frame only after the map gets it a moment later.
    if [ "$place" = place ]; then
        poll outer_is "$id" "291 275 441 218" || true
        expect_eq "$(outer_geometry "$id")" "291 275 441 218" "$name: outer geometry"
        echo "$name: outer box exact $(($(now_ms) - seen)) ms after the window was seen mapped"
        # Where it got there, it stays, once the program follows it no more.
        wait_unwatched "$APP" "$name: the program"
        echo "$name: frame watch done $(($(now_ms) - seen)) ms after the window was seen mapped"
        expect_eq "$(outer_geometry "$id")" "291 275 441 218" "$name: outer geometry once settled"
    else
        echo "$name: the manager fills the screen with it: $(outer_geometry "$id")"
    fi
    wait_for 10 "$name: the countdown window $id to have the focus" focused "$id"
    # Some managers take the states away as they map the window; they have by now.
    state=$(xprop -id "$id" _NET_WM_STATE)
    if [ "$taskbar" != rewritten ]; then
        expect_contains "$state" _NET_WM_STATE_SKIP_TASKBAR "$name: window state"
        [ "$taskbar" != kept ] ||
            expect_contains "$state" _NET_WM_STATE_SKIP_PAGER "$name: window state"
    else
        echo "$name: window state as the manager rewrote it: $state"
    fi
    # fvwm1 reads the decorations from the functions' word: there the window repeats them in it.
    motif=0x24,0x1a
    [ "$name" != fvwm1 ] || motif=0x1a,0x1a
    expect_decorations_and_icons "$id" "$name" "$motif"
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
        [ "$pointer" != on ] || xdotool mousemove 500 400
        [ "$first" = - ] || watch_first_frame "Suggerimento del giorno" client
        ask_to_close "$close" "$id"
        [ "$first" = - ] || expect_first_frame "$name" tips "87 54 361 201"
        wait_for 20 "$name: the tips window" app_window "Suggerimento del giorno"
        tips=$LAST
        [ "$pointer" != on ] || xdotool mousemove 200 150
        # Floating at its place under tiling managers too, and clear of awesome's placement.
        if [ "$place" = place ]; then
            poll client_is "$tips" "87 54 361 201" || true
            expect_eq "$(client_area "$tips")" "87 54 361 201" "$name: tips window client area"
        fi
        # Off the task bar, once the states settle: on a loaded machine ctwm was seen showing the
        # tips window with none yet.
        if [ "$taskbar" != rewritten ]; then
            poll eval "xprop -id $tips _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR" || true
            expect_contains "$(xprop -id "$tips" _NET_WM_STATE)" _NET_WM_STATE_SKIP_TASKBAR \
                "$name: tips window state"
        fi
        poll focused "$tips" || true
        expect_eq "$(xdotool getwindowfocus)" "$tips" "$name: the window with the focus"
        if [ "$minimise" = minimise ]; then
            check_minimise "$name" "$tips" "tips window"
            wait_for 10 "$name: the tips window $tips brought back to have the focus" \
                focused "$tips"
        fi
        xdotool key Escape
        wait_exit 5 0
    fi
    [ ! -s "$WORK/app.err" ] || fail "$name: the program wrote to standard error: $(cat "$WORK/app.err")"
    [ ! -s "$WORK/app.out" ] || fail "$name: the program wrote to standard output: $(cat "$WORK/app.out")"
    echo "$name: ok"
}

command -v openbox >/dev/null || { echo "SKIP: openbox, which the others are timed against, is missing"; exit 77; }

# Process $1 and every process below it, by id.
descendants() {
    local child
    echo "$1"
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do descendants "$child"; done
}

# Stops the trees of TREES_TO_STOP, each whole and gone before the HOME they write into goes,
# then what the row started, and sawfish's socket.
stop_row() {
    local root alive
    # What the manager said last, beside the row's FAIL line: a manager that fell behind or
    # crashed tells it there. A manager that is gone, or has become another program (Compiz
    # starts its fallback manager as it crashes), has the row tried once more.
    if [ -e "$WORK/failed" ] && [ -s "$WORK/$name.wm.log" ]; then
        echo "$name: the manager's log ends: $(tail -n 5 "$WORK/$name.wm.log" | tr '\n' ' ')"
    fi
    if [ -e "$WORK/failed" ] && [ -n "$MANAGER" ] &&
        [ "${MANAGER#*:}" != "$(readlink "/proc/${MANAGER%%:*}/exe" 2>/dev/null)" ]; then
        : >"$WORK/manager_lost"
    fi
    for root in "${TREES_TO_STOP[@]}"; do
        mapfile -t alive < <(descendants "$root")
        kill "${alive[@]}" 2>/dev/null || true
        until_true 5 none_running "${alive[@]}" || true
    done
    stop_own "${PIDS[@]}"
    # shellcheck disable=SC2046 # the jobs' ids are words
    await_end $(jobs -p) || true
    wait 2>/dev/null || true
    [ -z "$SAWFISH_SOCKETS" ] || rm -rf "$SAWFISH_SOCKETS"
}

# Starts row $1's X servers and managers, each server with a HOME and, where the manager needs
# one, a session bus of its own, and returns once both manage windows: the manager of the row
# ($2, started by $3, with a bus where $4 is "bus") and openbox beside it, for the time to map
# under the same load, on a display of its own (a window that goes while a tool looks through the
# windows makes the tool fail). Openbox's row is its own reference.
start_row() {
    local name=$1 command=$2 bus=$3 sawfish_folder_there=
    [ "$name" = openbox ] || start_manager "$name.openbox" "openbox --sm-disable" no
    mkdir -p "$WORK/$name.home"
    prepare_home "$name" "$WORK/$name.home"
    [ "$name" != sawfish ] || [ ! -e "/tmp/.sawfish-$(id -un)" ] || sawfish_folder_there=1
    # spectrwm reads its configuration from XDG_CONFIG_HOME alone.
    XDG_CONFIG_HOME="$WORK/$name.home/.config" start_manager "$name" "$command" "$bus"
    local manager_pid=${PIDS[-1]}
    # sawfish keeps its client socket in /tmp/.sawfish-USER, USER as the password file names the
    # user, whatever HOME and TMPDIR say: a folder its row made goes with the row, and in one that
    # was there before, the row's socket, named HOST:DISPLAY.SCREEN (a sawfish ended by a signal
    # leaves it).
    if [ "$name" = sawfish ]; then
        SAWFISH_SOCKETS=/tmp/.sawfish-$(id -un)
        [ -z "$sawfish_folder_there" ] ||
            SAWFISH_SOCKETS="$SAWFISH_SOCKETS/$(uname -n):$(cat "$WORK/$name.display").0"
    fi
    # Enlightenment's helpers (efreetd, in a session of its own) outlive it and write into its
    # HOME: they go with it at the end.
    if [ "$name" = enlightenment ]; then TREES_TO_STOP+=("${PIDS[-1]}"); fi
    # openbox with a compositor of its own beside it, as its users run one.
    if [ "$name" = openbox-picom ]; then
        DISPLAY=":$(cat "$WORK/$name.display")" HOME="$WORK/$name.home" \
            picom --backend xrender >"$WORK/$name.picom.log" 2>&1 &
        PIDS+=($!)
    fi
    # Compiz loads only the plugins it is given; the Gtk decorator draws its frames.
    if [ "$name" = compiz ]; then
        DISPLAY=":$(cat "$WORK/$name.display")" HOME="$WORK/$name.home" \
            DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/$name.bus") \
            gtk-window-decorator --replace >"$WORK/$name.decorator.log" 2>&1 &
        PIDS+=($!)
    fi
    local reference=$name.openbox
    [ "$name" != openbox ] || reference=$name
    OPENBOX_DISPLAY=":$(cat "$WORK/$reference.display")"
    DISPLAY=$OPENBOX_DISPLAY wait_managed "$reference"
    [ -z "$command" ] || [ "$name" = openbox ] ||
        DISPLAY=":$(cat "$WORK/$name.display")" wait_managed "$name"
    # The row's manager as it runs now, its process and its program.
    [ -z "$command" ] || MANAGER="$manager_pid:$(readlink "/proc/$manager_pid/exe")"
}

# The rows whose manager is installed.
skipped=()
rows=()
for row in "${ROWS[@]}"; do
    IFS='|' read -r name command _ <<<"$row"
    # COUNTDOWN_WINDOW_MANAGERS="i3 pekwm" tries only those.
    case " ${COUNTDOWN_WINDOW_MANAGERS:-$name} " in *" $name "*) ;; *) continue ;; esac
    # The manager's own program, past an env and its settings.
    read -r -a words <<<"$command"
    program=
    for word in "${words[@]}"; do
        case $word in env | *=*) ;; *) program=$word && break ;; esac
    done
    if [ -n "$program" ] && ! command -v "$program" >/dev/null; then
        skipped+=("$name")
        continue
    fi
    # Beside the manager, the program that draws its frames or composites its screen.
    case $name in
    compiz) helper=gtk-window-decorator ;;
    openbox-picom) helper=picom ;;
    *) helper= ;;
    esac
    if [ -n "$helper" ] && ! command -v "$helper" >/dev/null; then
        skipped+=("$name")
        continue
    fi
    rows+=("$row")
done

# Each row in a shell of its own, with a work folder of its own; each starts its X servers and
# managers and stops what it started. A few rows at a time, one for every two processors and at
# least two: all of them at once, beside the rest of the suite, would load the machine so much
# that its timings say nothing and the compositing managers, drawing on the processor, fall
# behind.
at_once=${COUNTDOWN_ROWS_AT_ONCE:-$(($(nproc) / 2 > 2 ? $(nproc) / 2 : 2))}
# The rows whose end has not been waited for yet, into UNENDED.
unended_rows() {
    local pid
    UNENDED=()
    for pid in "${pids[@]}"; do [ -n "${ended[$pid]:-}" ] || UNENDED+=("$pid"); done
}
# Starts the row $1 in the background, in the folder $WORK/$2, its report in $WORK/NAME.result;
# its process into ROW_PID.
launch_row() {
    local name command bus close slack minimise taskbar first pointer place
    IFS='|' read -r name command bus close slack minimise taskbar first pointer place <<<"$1"
    (
        # shellcheck disable=SC2030 # each row works in a folder of its own
        WORK=$WORK/$2
        mkdir "$WORK"
        # shellcheck disable=SC2030 # and stops the processes it started
        PIDS=()
        TREES_TO_STOP=()
        SAWFISH_SOCKETS=
        MANAGER=
        trap stop_row EXIT
        ERR_SHELL=$BASHPID
        ERR_CONTEXT="$name: "
        start_row "$name" "$command" "$bus"
        run_row "$name" "$command" "$bus" "$close" "$slack" "$minimise" "$taskbar" "$first" \
            "$pointer" "$place"
    ) >"$WORK/$name.result" 2>&1 &
    ROW_PID=$!
    # shellcheck disable=SC2031 # the run's own, which holds the rows
    PIDS+=("$ROW_PID")
}

# The status row $1 ended with, once it has, into STATUS.
row_status() {
    STATUS=${ended[$1]:-}
    [ -n "$STATUS" ] || { STATUS=0; wait "$1" || STATUS=$?; }
}

pids=()
declare -A ended=()
for row in "${rows[@]}"; do
    IFS='|' read -r name _ <<<"$row"
    # A row's end is the event waited for; wait asks only for rows it has not reported yet.
    unended_rows
    while [ ${#UNENDED[@]} -ge "$at_once" ]; do
        pid='' status=0
        wait -n -p pid "${UNENDED[@]}" || status=$?
        [ -z "$pid" ] || ended[$pid]=$status
        unended_rows
    done
    launch_row "$row" "$name.row"
    pids+=("$ROW_PID")
done
# The passing rows' reports first, the failing ones' last, where a reader of a long log looks
# first: each failed row told why in its own FAIL line. A row whose manager did not last it (a
# crash of the manager's own, seen under load from budgie-wm's toolkit and from Compiz) tells
# nothing of the program: it is tried once more, alone, and its second try stands.
failed=()
for i in "${!pids[@]}"; do
    row=${rows[$i]}
    IFS='|' read -r name _ <<<"$row"
    row_status "${pids[$i]}"
    # shellcheck disable=SC2031 # the run's folder, which holds the rows' own
    if [ "$STATUS" -ne 0 ] && [ -e "$WORK/$name.row/manager_lost" ]; then
        echo "$name: the manager ended or changed during the row:" \
            "$(grep -m 1 '^FAIL' "$WORK/$name.result" | sed 's/^FAIL: //'); once more"
        launch_row "$row" "$name.again"
        row_status "$ROW_PID"
    fi
    # shellcheck disable=SC2031
    if [ "$STATUS" -eq 0 ]; then cat "$WORK/$name.result"; else failed+=("$name"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
    # shellcheck disable=SC2031
    for name in "${failed[@]}"; do cat "$WORK/$name.result"; done
    echo "window managers that failed: ${failed[*]}"
    exit 1
fi
if [ ${#skipped[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${skipped[*]}"
    exit 77
fi
echo "window managers: ok"
