#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The suite leaves the machine as it found it. "begin FOLDER" records the HOME ctest runs with and
# what the temporary folder holds; "end FOLDER PROGRAM" fails when that HOME changed since, when
# the temporary folder holds something new (an X server's lock left behind included), or when a
# process the suite started is still running: whatever an end-to-end test starts (X servers,
# buses, window managers, at-spi, Orca, speech-dispatcher, the program) carries COUNTDOWN=PROGRAM
# in its environment, and the program itself is PROGRAM, whatever environment it was given.
set -euo pipefail

mode=$1 folder=$2
tmp=${TMPDIR:-/tmp}

# Every entry under HOME, with its kind, size and modification time, but for the sockets and
# pipes a running desktop keeps there.
home_listing() {
    find "$HOME" -xdev -mindepth 1 -not -type s -not -type p -printf '%y %s %T@ %P\n' | sort -k4
}

# The entries of the temporary folder, one a line, and the X servers' sockets and lock files in
# /tmp whose server is gone: a socket no process listens on, a lock whose process has ended.
# Those of servers still running may be anyone's.
tmp_listing() {
    local lock pid socket listening
    ls -A "$tmp" | grep -v '^\.X' || true
    for lock in /tmp/.X*-lock; do
        [ -e "$lock" ] || continue
        pid=$(tr -d ' \n' 2>/dev/null <"$lock") || true
        kill -0 "$pid" 2>/dev/null || echo "stale ${lock#/tmp/}"
    done
    listening=$(awk '{ print $8 }' /proc/net/unix)
    for socket in /tmp/.X11-unix/X*; do
        [ -e "$socket" ] || continue
        grep -qxF "$socket" <<<"$listening" || echo "stale ${socket#/tmp/}"
    done
}

# The processes the suite started, one a line: pid and command line.
left_running() {
    local program=$1 proc environment
    for proc in /proc/[0-9]*; do
        [ "${proc#/proc/}" != "$$" ] || continue
        environment=$(tr '\0' '\n' 2>/dev/null <"$proc/environ") || true
        if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$program" ] ||
            grep -qxF "COUNTDOWN=$program" <<<"$environment"; then
            echo "${proc#/proc/}: $(tr '\0' ' ' 2>/dev/null <"$proc/cmdline")"
        fi
    done
    return 0
}

case $mode in
begin)
    mkdir -p "$folder"
    home_listing >"$folder/home.before"
    tmp_listing | sort >"$folder/tmp.before"
    echo "HOME $HOME recorded: $(wc -l <"$folder/home.before") entries"
    ;;
end)
    program=$3
    status=0
    # A test's last processes may still be on their way out.
    for _ in $(seq 100); do
        [ -n "$(left_running "$program")" ] || break
        sleep 0.05
    done
    running=$(left_running "$program")
    if [ -n "$running" ]; then
        echo "FAIL: processes the suite started are still running:"$'\n'"$running"
        status=1
    fi
    if ! changes=$(diff "$folder/home.before" <(home_listing)); then
        echo "FAIL: the suite changed HOME ($HOME):"
        head -n 40 <<<"$changes"
        status=1
    fi
    added=$(comm -13 "$folder/tmp.before" <(tmp_listing | sort))
    if [ -n "$added" ]; then
        echo "FAIL: left in the temporary folder ($tmp):"
        head -n 40 <<<"$added"
        status=1
    fi
    [ "$status" -ne 0 ] || echo "no process left, HOME and the temporary folder unchanged"
    exit "$status"
    ;;
esac
