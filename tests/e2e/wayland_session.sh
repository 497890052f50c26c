#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# In a Wayland session the program runs on XWayland, even when the environment asks Qt for its
# Wayland platform: here under a headless Weston. Without an X display it says so and ends with
# status 1.

# Weston picks its X display's number by the sockets it sees, and X clients try an abstract socket
# first: in mount and network namespaces of its own (where it can have them) it meets no other X
# server, not even one in another test's namespace.
if [ -z "${COUNTDOWN_OWN_NAMESPACES:-}" ] && unshare --mount --net true 2>/dev/null; then
    COUNTDOWN_OWN_NAMESPACES=1 exec unshare --mount --net \
        bash -c 'mount -t tmpfs tmpfs /tmp/.X11-unix && exec bash "$0"' "$0"
fi
. "$(dirname "$0")/lib.sh"

command -v weston >/dev/null && command -v Xwayland >/dev/null || {
    echo "weston or Xwayland missing: skipped"
    exit 0
}

# The compositor's sockets go into a runtime folder of its own, as a session has.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
PIDS+=($!)
for i in $(seq 200); do [ -s "$WORK/bus" ] && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
export WAYLAND_DISPLAY=wayland-countdown
weston --backend=headless-backend.so --xwayland --width=1024 --height=768 \
    --socket="$WAYLAND_DISPLAY" >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
# Weston picks the X display's number itself and says which.
for i in $(seq 200); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log")
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "$display" ] || fail "weston started no X server: $(tail -n 5 "$WORK/weston.log")"

# Weston starts XWayland for the first X client, and its window manager after that: in a session
# both run already when the user starts a program.
export DISPLAY=$display
xprop -root >/dev/null
for i in $(seq 200); do grep -q 'created wm' "$WORK/weston.log" && break; sleep 0.05; done
grep -q 'created wm' "$WORK/weston.log" || fail "no window manager on XWayland"

# What a user's Wayland set-up asks for, on a machine without Qt's Wayland plugin.
export QT_QPA_PLATFORM=wayland
start_app
id=$(wait_window CountDown 20)
# Weston tells no frame: the client takes the whole outer size. It honours only the place a window
# has when it is created, and draws its frame from there: the client comes to lie just right of
# and below the centred corner 291, 275, not where Weston puts windows of its own accord.
near_centre() {
    read -r x y w h <<<"$(client_geometry "$id")"
    [ "$x" -ge 291 ] && [ "$x" -le $((291 + 48)) ] && [ "$y" -ge 275 ] && [ "$y" -le $((275 + 64)) ]
}
for i in $(seq 60); do near_centre && break; sleep 0.05; done
near_centre || fail "client at $x, $y: not centred"
expect_eq "$w $h" "441 218" "client size"
# XWayland's root holds no image; the window itself does, and its digits count down.
snapshot "$id" "$WORK/a.xwd"
sleep 0.35
snapshot "$id" "$WORK/b.xwd"
cmp -s "$WORK/a.xwd" "$WORK/b.xwd" && fail "the window shows the same digits after 0.35 s"
# XTEST input would bring down XWayland on a compositor without a seat: a signal ends it.
kill -s TERM "$APP"
wait_exit 5 0
[ ! -s "$WORK/app.err" ] || fail "the program wrote to standard error: $(cat "$WORK/app.err")"

# The Wayland session without any X display.
unset DISPLAY
start_app
wait_exit 5 1
expect_eq "$(cat "$WORK/app.err")" "countdown: cannot open a display: DISPLAY is not set" \
    "standard error without an X display"
echo "wayland session: ok"
