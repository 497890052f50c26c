# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Private X servers with a window manager, the installed program on them, and ways to look at its
# windows from outside as the window manager and the user see them. Sourced by the scripts that
# photograph and measure the program and, through tests/e2e/lib.sh, by the end-to-end tests; the
# sourcing script sets the shell's options.

# shellcheck source=work_folder.sh
. "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"

COUNTDOWN=${COUNTDOWN:?the installed countdown binary}
WORK=$(work_folder)
PIDS=()

# A HOME of the run's own, and no session bus but one the run starts itself: what the program,
# the window managers and their helpers write, and the buses they start, stay out of the user's.
export HOME="$WORK/home"
mkdir -m 700 "$HOME"
# Mesa, with which the X servers and the compositing managers draw, keeps its shader cache in
# the HOME of the password file, whatever HOME says.
export MESA_SHADER_CACHE_DIR="$WORK/mesa-cache"
[ -n "${COUNTDOWN_PRIVATE_BUS:-}" ] || unset DBUS_SESSION_BUS_ADDRESS

# Whether process $1 runs: an ended child of ours that is not waited for yet does not.
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Waits up to 10 s for each of the processes named to end; those still running then are killed
# outright, listed on standard error, and the call fails.
await_end() {
    local pid left=()
    for _ in $(seq 200); do
        left=()
        for pid in "$@"; do ! running "$pid" || left+=("$pid"); done
        [ ${#left[@]} -gt 0 ] || return 0
        sleep 0.05
    done
    echo "FAIL: still running 10 s after they were asked to end, so killed:" >&2
    ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" >&2 || true
    kill -s KILL "${left[@]}" 2>/dev/null || true
    return 1
}

# Sends process $1 signal $2 (default TERM) and waits for it to end, 10 s at most.
end_process() {
    kill -s "${2:-TERM}" "$1" 2>/dev/null || true
    await_end "$1" || fail "process $1 did not end on SIG${2:-TERM}"
    wait "$1" 2>/dev/null || true
}

# Whether process $1 runs as a child of this shell. A pid whose process was waited for already may
# belong to another program by now (a compiler of a build running beside the tests, say).
own_running() {
    local parent state
    # A process substitution inherits a caller's ERR trap: ps failing for a process gone is an
    # answer here, not a failure.
    read -r parent state < <(ps -o ppid=,stat= -p "$1" 2>/dev/null || true) &&
        [ "$parent" = "$BASHPID" ] && [[ $state != Z* ]]
}

# Asks those of the processes named that still run as this shell's children to end; the others
# are left alone.
stop_own() {
    local pid
    for pid in "$@"; do
        ! own_running "$pid" || kill "$pid" 2>/dev/null || true
    done
}

# Everything the run started ends with it; the call fails when something had to be killed. Only
# the shell's own jobs are waited for.
cleanup() {
    local status=0
    stop_own "${PIDS[@]}"
    # shellcheck disable=SC2046 # the jobs' ids are words
    await_end $(jobs -p) || status=1
    wait 2>/dev/null || true
    rm -rf "$WORK"
    return "$status"
}
trap 'status=$?; cleanup || status=1; exit "$status"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb with one screen of SIZE on a free display, further arguments going to it; its
# number goes into $WORK/NAME.display, its pid into XVFB.
start_xvfb() {
    local name=$1 size=$2
    shift 2
    rm -f "$WORK/$name.display"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset "$@" 3>"$WORK/$name.display" \
        >"$WORK/$name.xvfb.log" 2>&1 &
    XVFB=$!
    PIDS+=("$XVFB")
    for _ in $(seq 200); do [ -s "$WORK/$name.display" ] && break; sleep 0.05; done
    [ -s "$WORK/$name.display" ] || fail "$name: Xvfb did not start"
}

# Starts Xvfb on a free display and openbox on it; returns once openbox manages windows. Further
# arguments go to Xvfb.
start_desktop() {
    local size=${1:-1024x768x24} wm=${2:-openbox}
    shift $(($# < 2 ? $# : 2))
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # As in a desktop session, and so Qt has no reason to complain on standard error.
    export XDG_RUNTIME_DIR="$WORK/runtime"
    # shellcheck disable=SC2174 # the work folder exists: only the runtime folder is made
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    rm -f "$WORK/openbox.ready"
    start_xvfb desktop "$size" "$@"
    DISPLAY=":$(cat "$WORK/desktop.display")"
    export DISPLAY
    if [ "$wm" = openbox ]; then
        # Its own HOME, where it keeps its log: the run's stays as the program leaves it.
        mkdir -p "$WORK/openbox.home"
        HOME="$WORK/openbox.home" openbox --sm-disable --startup "touch $WORK/openbox.ready" \
            >"$WORK/openbox.log" 2>&1 &
        PIDS+=($!)
        for _ in $(seq 100); do [ -f "$WORK/openbox.ready" ] && break; sleep 0.05; done
        [ -f "$WORK/openbox.ready" ] || fail "openbox did not start"
    fi
}

# Starts the program in the background; its pid in APP, its status later from wait_exit.
start_app() {
    "$COUNTDOWN" >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
}

# Waits up to $2 seconds (default 5) for a window named exactly $1 and prints its id.
wait_window() {
    local name=$1 seconds=${2:-5} id
    for _ in $(seq $((seconds * 20))); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    fail "no window named '$name' within ${seconds}s"
}

# Waits up to $1 seconds for the program to end and checks its status against $2. The program
# never writes to standard output, and to standard error only when it fails.
wait_exit() {
    local seconds=$1 expected=$2 status
    for _ in $(seq $((seconds * 20))); do
        kill -0 "$APP" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$APP" 2>/dev/null && fail "the program still runs after ${seconds}s"
    status=0
    wait "$APP" || status=$?
    [ "$status" -eq "$expected" ] ||
        fail "exit status $status, expected $expected; standard error:"$'\n'"$(tail -n 60 "$WORK/app.err")"
    [ ! -s "$WORK/app.out" ] ||
        fail "the program wrote to standard output: $(head -c 2000 "$WORK/app.out")"
    [ "$expected" -ne 0 ] || [ ! -s "$WORK/app.err" ] ||
        fail "the program wrote to standard error: $(head -c 2000 "$WORK/app.err")"
}

# Outer geometry of a managed window: "x y width height", frame included. Where the window
# manager publishes no frame extents (twm, or none at all), the outermost window around it.
outer_geometry() {
    local id=$1 x y w h border extents l r t b
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$extents" ] || id=$(toplevel_of "$id")
    read -r x y w h border <<<"$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4}
        /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
        /Border width:/ {b=$3} END {print x, y, w, h, b}')"
    if [ -n "$extents" ]; then
        read -r l r t b <<<"$extents"
        echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
    else
        # xwininfo's corner is outside the border already.
        echo "$x $y $((w + 2 * border)) $((h + 2 * border))"
    fi
}

# The outermost window below the root that holds window $1: the frame a window manager put it in,
# or the window itself.
toplevel_of() {
    local id=$1 root parent
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ {print $4}')
        # Gone meanwhile.
        [ -n "$parent" ] || return 1
        [ "$((parent))" -eq "$((root))" ] && break
        id=$parent
    done
    echo "$id"
}

client_geometry() {
    local id=$1
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Runs the command until it succeeds, for up to 3 s.
poll() {
    for _ in $(seq 60); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# The window's pixels as an xwd dump, for comparing what is on screen at two moments.
snapshot() {
    xwd -silent -id "$1" >"$2"
}

# Other window managers, each on an X server of its own, for the tests and pictures that compare
# them.

# twm as Debian sets it up, but for Alt+F4, which closes through WM_DELETE_WINDOW here, as the
# Delete entry of its menu does.
twmrc() {
    cat /etc/X11/twm/system.twmrc
    echo '"F4" = m : all : f.delete'
}

# Enlightenment starts its system helper (backlight, power, storage), enlightenment_system, which
# is setuid root: it takes root's HOME from the password file and clears its environment, and
# EFL's libeina then makes ~/.run there for want of a runtime folder, whoever runs the manager.
# The manager finds a stand-in instead, which only reads its requests, in a copy of its library
# folder that EFL's prefix variables name; prints those variables for env. $1: where the copy goes.
enlightenment_without_system_helper() {
    local copy=$1 helper real entry
    helper=$(find /usr/lib* -maxdepth 4 -path '*/enlightenment/utils/enlightenment_system' -print -quit)
    real=$(dirname "$(dirname "$helper")")
    mkdir -p "$copy/enlightenment/utils"
    for entry in "$real"/* "$real"/utils/*; do
        case ${entry#"$real"/} in utils | utils/enlightenment_system) continue ;; esac
        ln -s "$entry" "$copy/enlightenment/${entry#"$real"/}"
    done
    printf '#!/bin/sh\nexec cat >/dev/null\n' >"$copy/enlightenment/utils/enlightenment_system"
    chmod +x "$copy/enlightenment/utils/enlightenment_system"
    echo "E_PREFIX=/usr E_LIB_DIR=$copy"
}

# Starts an X server and on it the window manager NAME by COMMAND, with a session bus of its own
# when BUS is "bus"; the display's number goes into $WORK/NAME.display. Several can start side by
# side: KWin and Mutter take a few seconds.
start_manager() {
    local name=$1 command=$2 bus=$3 quirks=()
    mkdir -p "$WORK/$name.home"
    if [ "$name" = twm ]; then twmrc >"$WORK/$name.home/.twmrc"; fi
    start_xvfb "$name" 1024x768x24
    [ -n "$command" ] || return 0
    # Without a bus of its own, none at all: libdbus and GLib would launch one for the display.
    local address=disabled:
    if [ "$bus" = bus ]; then
        # The services it starts for the manager (settings daemons) share the manager's HOME.
        HOME="$WORK/$name.home" dbus-daemon --session --nofork --print-address=3 \
            3>"$WORK/$name.bus" >/dev/null 2>&1 &
        PIDS+=($!)
        for _ in $(seq 200); do [ -s "$WORK/$name.bus" ] && break; sleep 0.05; done
        address=$(head -n 1 "$WORK/$name.bus")
        [ -n "$address" ] || fail "$name: no session bus"
    fi
    # A temporary folder and a runtime folder of its own too: helpers such as Enlightenment's
    # efreetd leave logs in the one, and sockets in the other.
    mkdir -p "$WORK/$name.tmp"
    # shellcheck disable=SC2174 # the work folder exists
    mkdir -p -m 700 "$WORK/$name.runtime"
    case $command in
    enlightenment*)
        read -r -a quirks <<<"$(enlightenment_without_system_helper "$WORK/$name.lib")"
        ;;
    esac
    # shellcheck disable=SC2086 # the command is words
    env "${quirks[@]}" DISPLAY=":$(cat "$WORK/$name.display")" HOME="$WORK/$name.home" \
        TMPDIR="$WORK/$name.tmp" XDG_RUNTIME_DIR="$WORK/$name.runtime" \
        DBUS_SESSION_BUS_ADDRESS="${address:-disabled:}" $command >"$WORK/$name.wm.log" 2>&1 &
    PIDS+=($!)
}

# Returns once the manager manages a window: a probe window gets a parent other than the root, or,
# from a manager that does not reparent (bspwm, xmonad, cwm, compiz), its WM_STATE.
wait_managed() {
    local name=$1 probe='' id root parent managed=''
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    for _ in $(seq 600); do
        # The probe, started again where it could not stay (the server busy with its first
        # clients).
        if [ -z "$probe" ] || ! own_running "$probe"; then
            xclock -geometry 40x40+0+0 >/dev/null 2>&1 &
            probe=$!
        fi
        id=$(xdotool search --name '^xclock$' 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            parent=$(xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id:/ {print $4}')
            if { [ -n "$parent" ] && [ "$((parent))" -ne "$((root))" ]; } ||
                xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state'; then
                managed=1
                break
            fi
        fi
        sleep 0.05
    done
    stop_own "$probe"
    wait "$probe" 2>/dev/null || true
    [ -n "$managed" ] || fail "$name: the window manager manages no window within 30 s;" \
        "probe window ${id:-not found}, parent ${parent:-none}; its log:" \
        "$(tail -n 5 "$WORK/$name.wm.log" 2>/dev/null)"
}
