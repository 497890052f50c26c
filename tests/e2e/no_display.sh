#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the program says so in one line on standard error and ends with status 1:
# no toolkit messages before it, no abort, no core dump.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$WORK/cwd"
ulimit -c unlimited

# A display number nobody serves, held for the test (silent_server.py --refusing): its lock
# file and its abstract socket, which refuses connections, are the test's, so no X server started
# meanwhile can take it.
mkfifo "$WORK/refusing.display"
/usr/bin/python3 "$E2E/silent_server.py" --refusing \
    >"$WORK/refusing.display" 2>"$WORK/refusing.err" &
PIDS+=($!)
read -r -t 20 n <"$WORK/refusing.display" ||
    fail "waited 20 s for a display no server serves; saw: $(cat "$WORK/refusing.err")"

# Each case: a name, then the environment it runs in.
check() {
    local name=$1 status=0 lines
    shift
    (cd "$WORK/cwd" && env "$@" "$COUNTDOWN") >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1; stderr: $(cat "$WORK/err")"
    lines=$(wc -l <"$WORK/err")
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error: $(cat "$WORK/err")"
    grep -q '^countdown: cannot open' "$WORK/err" || fail "$name: unclear message: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$name: wrote to standard output"
    [ -z "$(ls -A "$WORK/cwd")" ] || fail "$name: left files behind: $(ls -A "$WORK/cwd")"
}

check "DISPLAY not set" -u DISPLAY
check "DISPLAY empty" DISPLAY=
check "no server on the display" DISPLAY=":$n"
check "no server on a screen of the display" DISPLAY=":$n.1"
check "malformed DISPLAY" DISPLAY=nonsense
check "the X11 platform asked for by name" -u DISPLAY QT_QPA_PLATFORM=xcb
check "the Wayland platform asked for" -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0
check "a platform Qt does not know" -u DISPLAY QT_QPA_PLATFORM=nonsense
echo "no display: ok"
