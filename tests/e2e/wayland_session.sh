#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# In a Wayland session the program runs on XWayland, even when the environment asks Qt for its
# Wayland platform: under a headless Weston, a headless Mutter (GNOME's Wayland session) and a
# virtual KWin (KDE Plasma's).
# Without an X display it says so and ends with status 1.
set -euo pipefail

# X servers make /tmp/.X11-unix where the system has not (a new machine that never ran systemd's
# tmpfiles); the compositors only bind their sockets there, and Weston crashes where it is missing.
mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ]
# A compositor picks its X display's number by the sockets it sees, and X clients try an abstract
# socket first: in mount and network namespaces of its own (where it can have them) it meets no
# other X server, not even one in another test's namespace, and its socket is the only one.
if [ -z "${COUNTDOWN_OWN_NAMESPACES:-}" ] && unshare --mount --net true 2>/dev/null; then
    COUNTDOWN_OWN_NAMESPACES=1 exec unshare --mount --net \
        bash -c 'mount -t tmpfs tmpfs /tmp/.X11-unix && exec bash "$0"' "$0"
fi
. "$(dirname "$0")/lib.sh"

# name | how the compositor starts, on the Wayland socket SOCKET
ROWS=(
    "weston|weston --backend=headless-backend.so --xwayland --width=1024 --height=768 --socket=SOCKET"
    "mutter|mutter --wayland --headless --virtual-monitor 1024x768 --wayland-display SOCKET"
    "kwin|KWIN --virtual --xwayland --width=1024 --height=768 --socket=SOCKET --no-lockscreen"
)
# Debian's kwin_wayland carries a file capability (cap_sys_resource) that a container may refuse
# to grant ("Operation not permitted"); a copy of the binary has none and runs all the same.
if command -v kwin_wayland >/dev/null; then cp "$(command -v kwin_wayland)" "$WORK/kwin_wayland"; fi

# The compositor's sockets go into a runtime folder of its own, as a session has.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Each compositor needs a session bus (a build root has no dbus-daemon, and no compositor).
command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon missing"; exit 77; }
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
PIDS+=($!)
wait_for 30 "the session bus's address" test -s "$WORK/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS

# The X display the compositor serves: the only socket in our namespace, or what Weston says.
x_display() {
    local name=$1 socket
    if [ -n "${COUNTDOWN_OWN_NAMESPACES:-}" ]; then
        socket=$(find /tmp/.X11-unix -name 'X*' -print -quit)
        if [ -n "$socket" ]; then echo ":${socket##*/X}"; fi
    elif [ "$name" = weston ]; then
        sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/$name.log"
    fi
}

# The display of the X server that compositor $1, process $2, started; gives up where it ended.
x_server_of() {
    local display
    display=$(x_display "$1")
    [ -z "$display" ] || { echo "$display"; return 0; }
    kill -0 "$2" 2>/dev/null || { echo "$1 ended: $(tail -n 5 "$WORK/$1.log")"; return 255; }
    echo "no X server yet; its log: $(tail -n 3 "$WORK/$1.log")"
    return 1
}

# Whether the client area of window $1 lies just right of and below the centred corner 291, 275,
# where a compositor that tells no frame draws its frame from: not where it puts windows of its own
# accord.
near_centre() {
    local x y
    read -r x y _ _ <<<"$(client_geometry "$1")"
    [ "$x" -ge 291 ] && [ "$x" -le $((291 + 48)) ] && [ "$y" -ge 275 ] && [ "$y" -le $((275 + 64)) ]
}

exact_outer() { [ "$(outer_geometry "$1")" = "291 275 441 218" ]; }

for row in "${ROWS[@]}"; do
    IFS='|' read -r name command <<<"$row"
    command=${command//KWIN/$WORK/kwin_wayland}
    if ! command -v "${command%% *}" >/dev/null || ! command -v Xwayland >/dev/null; then
        echo "SKIP: $name: ${command%% *} or Xwayland missing"
        SKIPPED=yes
        continue
    fi
    if [ -z "${COUNTDOWN_OWN_NAMESPACES:-}" ] && [ "$name" != weston ]; then
        echo "SKIP: $name: its X display cannot be told apart without namespaces of its own"
        SKIPPED=yes
        continue
    fi
    unset DISPLAY XAUTHORITY QT_QPA_PLATFORM
    export WAYLAND_DISPLAY="wayland-$name"
    # shellcheck disable=SC2086 # the command is words
    ${command//SOCKET/$WAYLAND_DISPLAY} >"$WORK/$name.log" 2>&1 &
    compositor=$!
    PIDS+=("$compositor")
    wait_for 30 "$name to start an X server" x_server_of "$name" "$compositor"
    export DISPLAY=$LAST
    # Mutter lets in only the clients that show its cookie.
    XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth*' -print -quit)
    [ -z "$XAUTHORITY" ] || export XAUTHORITY
    # The compositor starts XWayland, and its window manager after that, for the first X client
    # at the latest: in a session both run already when the user starts a program.
    wait_for 30 "$name: a window manager on XWayland" eval \
        "xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id'"

    # What a user's Wayland set-up asks for, on a machine without Qt's Wayland plugin.
    export QT_QPA_PLATFORM=wayland
    start_app
    id=$(wait_window "$CAPTION" 20)
    # XWayland's root holds no image; the window itself does, and its digits count down.
    expect_counting "$id" "$name"
    if [ "$name" = weston ]; then
        # Weston tells no frame: the client takes the whole outer size. It honours only the place
        # a window has when it is created.
        poll near_centre "$id" || fail "$name: client at $(client_geometry "$id"): not centred"
        expect_eq "$(client_geometry "$id" | cut -d' ' -f3-)" "441 218" "$name: client size"
    else
        poll exact_outer "$id" || true
        expect_eq "$(outer_geometry "$id")" "291 275 441 218" "$name: outer geometry"
        expect_contains "$(xprop -id "$id" _NET_WM_STATE)" _NET_WM_STATE_SKIP_TASKBAR \
            "$name: window state"
        wmctrl -c "$CAPTION"
        tips=$(wait_window "Suggerimento del giorno" 10)
        expect_eq "$(client_geometry "$tips")" "87 54 361 201" "$name: tips window client area"
    fi
    # XTEST input would bring down XWayland on a compositor without a seat: a signal ends it.
    kill -s TERM "$APP"
    wait_exit 5 0
    [ ! -s "$WORK/app.err" ] || fail "$name: the program wrote to standard error: $(cat "$WORK/app.err")"
    end_process "$compositor"
    # Its X server's socket, if left behind, would be taken for the next one's.
    if [ -n "${COUNTDOWN_OWN_NAMESPACES:-}" ]; then rm -f /tmp/.X11-unix/X*; fi
    echo "$name: ok"
done

# The Wayland session without any X display.
unset DISPLAY
export QT_QPA_PLATFORM=wayland
start_app
wait_exit 5 1
expect_eq "$(cat "$WORK/app.err")" "countdown: cannot open a display: DISPLAY is not set" \
    "standard error without an X display"
# The rows that ran passed, but a skipped one is no pass.
if [ -n "${SKIPPED:-}" ]; then
    echo "wayland session: ok, but for the compositors skipped"
    exit 77
fi
echo "wayland session: ok"
