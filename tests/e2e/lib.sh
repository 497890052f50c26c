# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the end-to-end tests: the X servers, window managers and views of windows the scripts
# use too (scripts/lib/x11.sh), and the checks only the tests make.
# shellcheck source=../../scripts/lib/x11.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x11.sh"
E2E=$(dirname "${BASH_SOURCE[0]}")

# What the tips window is expected to show, in order (tests/support/tips.txt): the first as it
# opens, then one for each press of Successivo. LAST_TIP presses bring the last, which greys the
# button out.
mapfile -t EXPECTED_TIPS < <(grep -v '^#' "$E2E/../support/tips.txt")
LAST_TIP=$((${#EXPECTED_TIPS[@]} - 1))

# The countdown window's caption, by which the tests find it (the Python helpers get it from the
# environment).
export CAPTION=CountDown

# What the tests ask the X server themselves (tests/e2e/x11_probe.py), with Debian's Python, for
# which Debian's python3-xlib is. On a failure it says why on standard error, for the caller's
# one line.
x11_probe() {
    /usr/bin/python3 "$E2E/x11_probe.py" "$@"
}

# Returns once the program has handled everything sent to it before, through window $1 (keys and
# clicks among it), and drawn what that changed: it answers three pings in a row from its event
# loop. What the program would have done by then, it has done; what it has not, it does not.
handled() {
    local why
    why=$(x11_probe answers "$1" 2>&1) ||
        fail "${2:-the program} did not answer through window $1: $why"
}

# Starts watcher $1, a script for Debian's Python, with its arguments, its output on a pipe:
# WATCHER is its pid, WATCH the pipe's descriptor. Returns once it says it watches, before what
# it reports can happen.
start_watcher() {
    local line=
    rm -f "$WORK/watch.fifo"
    mkfifo "$WORK/watch.fifo"
    /usr/bin/python3 "$@" >"$WORK/watch.fifo" &
    WATCHER=$!
    exec {WATCH}<"$WORK/watch.fifo"
    rm -f "$WORK/watch.fifo"
    read -r -t 20 -u "$WATCH" line || true
    [ "$line" = ready ] || fail "waited 20 s for ${1##*/} to watch; saw: ${line:-nothing}"
}

# What the watcher said last, once it ended, into WATCHED; fails saying $1 where it failed.
watcher_result() {
    WATCHED=
    wait "$WATCHER" || fail "$1"
    read -r -t 5 -u "$WATCH" WATCHED || true
    exec {WATCH}<&-
}

# Starts the program as start_app does and sets FIRST_FRAME to the outer box of its window named
# $1 as that first puts pixels on the screen, "x y width height" as outer_geometry gives it
# (tests/e2e/first_frame.py, which watches from before the start).
start_app_at_first_frame() {
    start_watcher "$E2E/first_frame.py" "$1"
    start_app
    watcher_result "no first frame of '$1' within 10 s"
    # shellcheck disable=SC2034 # for the caller
    FIRST_FRAME=$WATCHED
}

# Whether program $1 follows none of its windows any more: then it moves them no more. Each
# window's frame watch follows it on an X connection of its own.
unwatched() {
    local count
    count=$(x11_probe connections "$1") || return 1
    echo "$count X connections"
    [ "$count" -le 1 ]
}

# Waits up to 20 s until program $1 follows none of its windows any more; the frame watch gives up
# in seconds.
wait_unwatched() {
    wait_for 20 "${2:-the program} to follow its windows no more" unwatched "$1"
}

# A test that stops at a failing command says which, in one line naming its file and line; once:
# not where a failure was told already (fail marks it), nor in a subshell whose status its caller
# judges (a command or process substitution), where that caller's line tells.
set -E
ERR_SHELL=$BASHPID
on_error() {
    local status=$?
    [ "$BASHPID" = "$ERR_SHELL" ] && [ ! -e "$WORK/failed" ] || return "$status"
    echo "FAIL: $(script_line 1): ${ERR_CONTEXT:-}$BASH_COMMAND (status $status)" >&2
    : 2>/dev/null >"$WORK/failed" || true
    return "$status"
}
trap on_error ERR

# The same with job control, as from an interactive shell: SIGINT is not ignored in the program.
start_app_job() {
    set -m
    start_app
    set +m
}

# Whether the program has signal $1 (a number) ignored.
signal_ignored() {
    (( 0x$(awk '/^SigIgn:/ {print $2}' "/proc/$APP/status") >> ($1 - 1) & 1 ))
}

# Whether the program runs its own code: it then has a socket open (the display connection of its
# start-up check, or Qt's), which neither the dynamic loader nor the libraries' initialisers
# open. Gives up (255) where it ended.
in_main() {
    [ -n "$(find "/proc/$APP/fd" -lname 'socket:*' -print -quit 2>/dev/null)" ] && return 0
    kill -0 "$APP" 2>/dev/null && return 1
    echo "the program ended before it opened a socket"
    return 255
}

# Waits up to $1 seconds until the program runs its own code, looking every 20 ms.
wait_main() {
    wait_for "$1" "the program to open a socket" in_main
}

# A session manager listens on /tmp/.ICE-unix/PID, and leaves the socket behind, and the folder,
# which libICE makes where it is missing.
[ -d /tmp/.ICE-unix ] && ICE_FOLDER_THERE=yes || ICE_FOLDER_THERE=''
forget_ice_listener() {
    rm -f "/tmp/.ICE-unix/$1"
    [ -n "$ICE_FOLDER_THERE" ] || rmdir /tmp/.ICE-unix 2>/dev/null || true
}

expect_eq() {
    [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

expect_contains() {
    case "$1" in *"$2"*) ;; *) fail "$3: '$2' not in '$1'" ;; esac
}

# What window $1 asks of the window manager, checked as it reads it; $2 prefixes the messages,
# $3 is what the window offers in its Motif hints, functions then decorations. Both windows: a
# border, a title and a menu, no minimise or maximise box; the countdown window, of fixed size,
# neither resize function nor resize handle (0x24, 0x1a), the tips window both (0x26, 0x1e).
# Either has an icon of 16 and one of 32 pixels.
expect_decorations_and_icons() {
    local id=$1 what=$2 motif=$3 offered icons
    offered=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f2,3 | tr -d ' ')
    expect_eq "$offered" "$motif" "$what: Motif functions and decorations"
    icons=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort | tr '\n' ' ')
    expect_eq "$icons" "Icon (16 x 16) Icon (32 x 32) " "$what: window icon sizes"
}

# The minimum and maximum sizes of window $1 as "W H W H", empty where it gives none.
size_hints() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    echo "$(awk '/minimum size/ {print $(NF-2), $NF}' <<<"$hints")" \
        "$(awk '/maximum size/ {print $(NF-2), $NF}' <<<"$hints")"
}

# Window $1 tells the manager it has one size: a minimum and a maximum, the same.
expect_fixed_size() {
    local min_w min_h max_w max_h
    read -r min_w min_h max_w max_h <<<"$(size_hints "$1")"
    [ -n "$max_h" ] ||
        fail "$2: no minimum and maximum size: $(xprop -id "$1" WM_NORMAL_HINTS | tr -s '\n\t' ' ')"
    expect_eq "$min_w $min_h" "$max_w $max_h" "$2: fixed size"
}

# Window $1 does not tell the manager it has one size.
expect_sizable() {
    local min_w min_h max_w max_h
    read -r min_w min_h max_w max_h <<<"$(size_hints "$1")"
    [ -z "$max_h" ] || [ "$min_w $min_h" != "$max_w $max_h" ] ||
        fail "$2: the window should be sizable"
}

# Whether window $1 is the active one, so that keys typed now reach it.
active() {
    local id
    id=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')
    [ "$((id))" -eq "$1" ]
}

# Whether window $1 has the focus; says which has.
focused() {
    local now
    now=$(xdotool getwindowfocus 2>/dev/null) || true
    echo "the focus on ${now:-no window} ($(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null))"
    [ "$now" = "$1" ]
}

# Waits up to 10 s for window $1 to be active.
wait_active() {
    wait_for 10 "${2:-the window} to be active" active "$1"
}

# Whether window $1 shows something other than the dump $2: its digits moved on.
changed_from() {
    snapshot "$1" "$WORK/now.xwd" 2>/dev/null && ! cmp -s "$2" "$WORK/now.xwd"
}

# Window $1 counts down: what it shows changes. A server may refuse a window's image for a moment
# while a compositor is still framing it.
expect_counting() {
    poll snapshot "$1" "$WORK/counting.xwd" 2>/dev/null || fail "$2: no image of the window"
    poll changed_from "$1" "$WORK/counting.xwd" ||
        fail "$2: the window shows the same digits for 10 s"
}

# Rows 70 to 169 of the tips window in an xwd dump, as a checksum: they cross the tip text and
# nothing else that changes (the buttons lie above them, and the panels show no focus mark).
tip_band() {
    band "$1" 70 100
}

# $3 rows from row $2 on of an xwd dump, as a checksum.
band() {
    local file=$1 first=$2 rows=$3 header ncolors bpl
    header=$(od -An -tu4 --endian=big -j0 -N4 "$file" | tr -d ' ')
    bpl=$(od -An -tu4 --endian=big -j48 -N4 "$file" | tr -d ' ')
    ncolors=$(od -An -tu4 --endian=big -j76 -N4 "$file" | tr -d ' ')
    dd if="$file" iflag=skip_bytes,count_bytes skip=$((header + ncolors * 12 + first * bpl)) \
        count=$((rows * bpl)) bs=64K status=none | md5sum
}

# The tip band tips window $1 shows now; empty when it cannot be photographed (it has gone).
tip_now() {
    snapshot "$1" "$WORK/tip.xwd" 2>/dev/null && tip_band "$WORK/tip.xwd"
}

# The tip band tips window $1 shows, where it is one not recorded yet.
new_tip() {
    local band
    band=$(tip_now "$1") && [ -n "$band" ] && ! grep -qx "$band" "$WORK/tips.md5" && echo "$band"
}

# Records every tip as tips window $1 shows it into $WORK/tips.md5, from the first on: LAST_TIP
# presses of Alt+S, each waited for up to 10 s until a tip not seen before shows.
record_tips() {
    local press
    tip_now "$1" >"$WORK/tips.md5"
    for press in $(seq "$LAST_TIP"); do
        xdotool key alt+s
        wait_for 10 "press $press of Alt+S to show a new tip" new_tip "$1"
        echo "$LAST" >>"$WORK/tips.md5"
    done
}

# Which of the tips recorded by record_tips (0 to LAST_TIP) tips window $1 shows, or "none".
tip_shown() {
    local band row=0
    band=$(tip_now "$1") || true
    [ -z "$band" ] || row=$(grep -nx "$band" "$WORK/tips.md5" | cut -d: -f1) || row=0
    if [ "$row" -gt 0 ]; then echo $((row - 1)); else echo none; fi
}

# Whether tips window $1 shows one of the tips.
tip_known() { [ "$(tip_shown "$1")" != none ]; }

# Watches every window the window manager manages from now on, as it lists or frames them
# (x11_probe clients), until distinct_clients; returns once the watcher says it watches.
spy_clients() {
    local line=
    [ -z "${SPY:-}" ] || end_process "$SPY"
    [ -z "${SPY_IN:-}" ] || exec {SPY_IN}>&- {SPY_OUT}<&-
    rm -f "$WORK/spy.in" "$WORK/spy.out"
    mkfifo "$WORK/spy.in" "$WORK/spy.out"
    x11_probe clients <"$WORK/spy.in" >"$WORK/spy.out" 2>"$WORK/spy.err" &
    SPY=$!
    PIDS+=("$SPY")
    exec {SPY_IN}>"$WORK/spy.in" {SPY_OUT}<"$WORK/spy.out"
    rm -f "$WORK/spy.in" "$WORK/spy.out"
    read -r -t 20 -u "$SPY_OUT" line || true
    [ "$line" = ready ] ||
        fail "waited 20 s for the spy on the client list to start; saw: $(cat "$WORK/spy.err")"
}

# How many different windows were ever managed since spy_clients: the watcher maps a probe window
# of its own, which the manager manages after every window mapped before it, and once it has seen
# it, it has seen them all and ends.
distinct_clients() {
    local line=
    echo probe >&"$SPY_IN"
    read -r -t 20 -u "$SPY_OUT" line || true
    [[ $line == seen* ]] ||
        fail "waited 20 s for the spy on the client list to see its probe; saw:" \
            "$(tr '\n' ' ' <"$WORK/spy.err")"
    # "seen N: ID..."
    line=${line#seen }
    echo "${line%%:*}"
}
