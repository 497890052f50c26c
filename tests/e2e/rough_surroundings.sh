#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Surroundings that launchers, cron, sudo, other clients and fast typists bring, one row each:
# standard streams closed together with each cause of a toolkit warning, a display whose screen
# does not exist, a window destroyed by another client, bursts of access keys, no runtime folder
# named in the environment, and a tight limit of open files.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

host=$(uname -n)

# A row: the program started with standard input, output and error closed, in the environment
# given ("NAME=value" or "-u NAME"). Its window opens, and SIGTERM ends it quietly.
closed_streams() {
    # Nothing can reach the files wait_exit reads; an earlier row's must not count.
    rm -f "$WORK/app.out" "$WORK/app.err"
    env "$@" "$COUNTDOWN" <&- >&- 2>&- &
    APP=$!
    PIDS+=("$APP")
    wait_window "$CAPTION" 20 >/dev/null
    kill -s TERM "$APP"
    wait_exit 5 0
}

# A row: DISPLAY names a screen the live server does not have. One line, status 1, no abort.
missing_screen() {
    local display=$1 status=0
    DISPLAY=$display "$COUNTDOWN" >"$WORK/app.out" 2>"$WORK/app.err" || status=$?
    expect_eq "$status" 1 "exit status"
    expect_eq "$(cat "$WORK/app.err")" "countdown: cannot open display $display" "standard error"
    [ ! -s "$WORK/app.out" ] || fail "wrote to standard output"
}

# A row: another client destroys the countdown window, or the tips window, outright. The program
# ends as when the task manager ends it: status 0, quietly, and no tips window opens.
destroyed_from_outside() {
    local which=$1 window windows=1 shown
    spy_clients
    start_app
    window=$(wait_window "$CAPTION" 20)
    if [ "$which" = tips ]; then
        wmctrl -c "$CAPTION"
        window=$(wait_window "Suggerimento del giorno" 20)
        windows=2
    fi
    xdotool windowclose "$window"
    wait_exit 5 0
    [ ! -s "$WORK/app.err" ] || fail "standard error: $(cat "$WORK/app.err")"
    shown=$(distinct_clients)
    expect_eq "$shown" "$windows" "windows shown"
}

# Opens the tips window and waits until keys reach it; its id in TIPS.
open_tips() {
    start_app
    wait_window "$CAPTION" 20 >/dev/null
    wmctrl -c "$CAPTION"
    TIPS=$(wait_window "Suggerimento del giorno" 20)
    wait_active "$TIPS" "the tips window"
}

# Once the program has handled the presses, the tips window shows tip $1.
expect_tip() {
    handled "$TIPS"
    expect_eq "$(tip_shown "$TIPS")" "$1" "$2"
}

# Every tip as the window shows it, one slow press of Alt+S at a time.
every_tip() {
    open_tips
    record_tips "$TIPS"
    xdotool key Escape
    wait_exit 5 0
}

# A row: bursts of three presses of Alt+S, $1 ms apart, until two bursts have come after the last
# tip. Each press is one step, and the greyed button ignores the presses after the last.
fast_access_keys() {
    local delay=$1 pressed
    open_tips
    for ((pressed = 3; pressed < LAST_TIP + 6; pressed += 3)); do
        xdotool key --delay "$delay" alt+s alt+s alt+s
        expect_tip $((pressed < LAST_TIP ? pressed : LAST_TIP)) "after $pressed presses"
    done
    xdotool key Escape
    wait_exit 5 0
}

# A row: XDG_RUNTIME_DIR unset, as sudo, su or cron leave it, while the login session's folder
# /run/user/UID exists (here a private one, in a mount namespace of the program's own). Nothing
# is written to TMPDIR or the folder, nothing printed.
runtime_folder() {
    local uid=0 target=/run/user source ns=(unshare --mount)
    # Without root a user namespace maps us to root.
    [ "$(id -u)" -eq 0 ] || ns=(unshare --user --map-root-user --mount)
    # A build root or a container may refuse the namespace: the row is skipped, the others run.
    if ! "${ns[@]}" true 2>/dev/null; then
        echo "SKIP: ${ns[*]} refused here"
        SKIPPED=yes
        return 0
    fi
    [ -d /run/user ] || target=/run
    source=$WORK/run${target#/run}
    mkdir -p "$WORK/tmp" "$WORK/run/user"
    mkdir -m 700 "$WORK/run/user/$uid"
    "${ns[@]}" sh -c 'mount --bind "$1" "$2" && exec env -u XDG_RUNTIME_DIR TMPDIR="$3" "$4"' \
        sh "$source" "$target" "$WORK/tmp" "$COUNTDOWN" >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    wait_window "$CAPTION" 20 >/dev/null
    kill -s TERM "$APP"
    wait_exit 5 0
    [ ! -s "$WORK/app.err" ] || fail "standard error: $(cat "$WORK/app.err")"
    [ -z "$(ls -A "$WORK/tmp")" ] || fail "wrote into TMPDIR: $(ls -A "$WORK/tmp")"
    [ -z "$(ls -A "$WORK/run/user/$uid")" ] || fail "wrote into the runtime folder"
}

# A row: a limit of $1 open files, and nothing open but standard input, output and error. Below
# what a bare Qt window needs, one line and status 1; at it, and above, the window opens and
# SIGTERM ends it quietly. How many more fontconfig needs for the same look depends on how deep
# its configuration nests, so the look is not judged here.
file_limit() {
    local limit=$1
    rm -f "$WORK/app.out" "$WORK/app.err"
    (
        for fd in /proc/"$BASHPID"/fd/*; do
            fd=${fd##*/}
            [ "$fd" -le 2 ] || eval "exec $fd>&-"
        done
        ulimit -n "$limit"
        exec "$COUNTDOWN"
    ) >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    if [ "$limit" -lt 8 ]; then
        wait_exit 5 1
        expect_eq "$(cat "$WORK/app.err")" "countdown: too few file descriptors: $((limit - 3)) free \
below the limit of $limit (ulimit -n), 5 needed" "standard error"
        return 0
    fi
    local id
    id=$(wait_window "$CAPTION" 20)
    kill -s TERM "$APP"
    wait_exit 5 0
}

row() {
    echo "row: $1"
    shift
    "$@"
}

start_desktop 1024x768x24
row "closed streams, XDG_RUNTIME_DIR unset" closed_streams -u XDG_RUNTIME_DIR TMPDIR="$WORK"
row "closed streams, stale SESSION_MANAGER" closed_streams \
    SESSION_MANAGER="local/$host:@/tmp/.ICE-unix/1,unix/$host:/tmp/.ICE-unix/1"
row "closed streams, unknown QT_STYLE_OVERRIDE" closed_streams QT_STYLE_OVERRIDE=nosuchstyle
row "screen 1 of a one-screen server" missing_screen "$DISPLAY.1"
row "screen 1 of a one-screen server, over unix" missing_screen "unix$DISPLAY.1"
row "countdown window destroyed from outside" destroyed_from_outside countdown
row "tips window destroyed from outside" destroyed_from_outside tips
every_tip
for delay in 0 10 20 40; do
    row "Alt+S $delay ms apart" fast_access_keys "$delay"
done
row "XDG_RUNTIME_DIR unset, the session's folder there" runtime_folder

# Without a window manager, whose frame the window would be fitted to where the limit leaves a
# connection for that.
start_desktop 1024x768x24 none
# The sanitizers' runtime checks a pointer's memory through a pipe of its own: with no descriptor
# left for that, UBSan takes every virtual call for one on a bad object. Their build tries only the
# limit the program refuses before it starts anything.
limits=(7 8 9)
[ -z "${UBSAN_OPTIONS:-}" ] || limits=(7)
for limit in "${limits[@]}"; do
    row "ulimit -n $limit" file_limit "$limit"
done

start_desktop 1024x768x24 openbox -extension RANDR
row "closed streams, no RANDR" closed_streams
if [ -n "${SKIPPED:-}" ]; then
    echo "rough surroundings: ok, but for the rows skipped"
    exit 77
fi
echo "rough surroundings: ok"
