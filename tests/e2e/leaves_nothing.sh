#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program leaves nothing behind: run with a fresh HOME and runtime folder and no session bus
# named (a bare X session, ssh -X), both stay empty, and no process it started outlives it,
# whether SIGTERM ends it or Escape from the tips window; and with no runtime folder named, or one
# Qt refuses, nothing stays in TMPDIR or that folder either, even for SIGTERM at the very start,
# and standard error stays empty; but Qt's folder in TMPDIR, made before by someone else, stays.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

# Every process that carries the run's HOME in its environment, as whatever the program starts
# does (libdbus's dbus-launch and the dbus-daemon it starts for the display, above all).
started_by_run() {
    local proc environment
    for proc in /proc/[0-9]*; do
        environment=$(tr '\0' '\n' 2>/dev/null <"$proc/environ") || continue
        if grep -qxF "HOME=$WORK/run.home" <<<"$environment"; then
            echo "$proc: $(tr '\0' ' ' 2>/dev/null <"$proc/cmdline")"
        fi
    done
    return 0
}

# What folder $1 holds: each file and folder by its path.
paths_in() {
    (cd "$1" && find . -mindepth 1 | sort)
}

# What fontconfig writes into HOME for any program that looks up fonts, as a bare lookup does:
# where the system's caches are out of date (a build root, whose font folders the xfonts trigger
# touched after fontconfig's trigger had cached them), it caches the folders in HOME itself, and
# reads every folder it is configured with at the first lookup. None of that is the program's.
rm -rf "$WORK/bare.home"
mkdir -m 700 "$WORK/bare.home"
if command -v fc-list >/dev/null; then
    HOME="$WORK/bare.home" fc-list >/dev/null 2>&1 || true
    HOME="$WORK/bare.home" fc-match >/dev/null 2>&1 || true
fi
FONTCONFIG_WRITES=$(paths_in "$WORK/bare.home")

# The runtime folder Qt takes under TMPDIR where none is named.
QT_FOLDER=runtime-$(id -un)

nothing_left() {
    [ -z "$(started_by_run)" ]
}

# A row: how the program ends, the runtime folder it is given, then the environment it runs in
# ("-u NAME" first, then "NAME=value"). The runtime folder is a private one, as a login session
# makes (private); none (unset); or one Qt refuses: a file (file), a folder anyone may write to
# (open), someone else's (others). TMPDIR is a folder of the row's own, where Qt makes a runtime
# folder of its own when it has none; that goes again when the program ends.
row() {
    local ending=$1 runtime=$2 folder=$WORK/run.runtime
    shift 2
    echo "row: $ending, runtime folder $runtime, $*"
    rm -rf "$WORK/run.home" "$WORK/run.tmp" "$folder"
    mkdir -m 700 "$WORK/run.home" "$WORK/run.tmp"
    local unset=() named=(XDG_RUNTIME_DIR="$folder")
    case $runtime in
    private) mkdir -m 700 "$folder" ;;
    unset) unset=(-u XDG_RUNTIME_DIR) named=() ;;
    # Unset, and the folder Qt then takes made already, by another program or the user.
    theirs) unset=(-u XDG_RUNTIME_DIR) named=() && mkdir -m 700 "$WORK/run.tmp/$QT_FOLDER" ;;
    file) touch "$folder" ;;
    open) mkdir -m 777 "$folder" && chmod 777 "$folder" ;;
    others) mkdir -m 700 "$folder" && chown 65534:65534 "$folder" ;;
    esac
    env "${unset[@]}" "$@" "${named[@]}" HOME="$WORK/run.home" TMPDIR="$WORK/run.tmp" "$COUNTDOWN" \
        >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    wait_window "$CAPTION" >/dev/null
    if [ "$ending" = SIGTERM ]; then
        kill -s TERM "$APP"
    else
        wmctrl -c "$CAPTION"
        wait_window "Suggerimento del giorno" >/dev/null
        xdotool key Escape
    fi
    wait_exit 3 0
    poll nothing_left || fail "processes left running: $(started_by_run)"
    local written
    written=$(comm -13 <(echo "$FONTCONFIG_WRITES") <(paths_in "$WORK/run.home"))
    [ -z "$written" ] || fail "wrote into HOME: $(head <<<"$written")"
    local theirs=''
    [ "$runtime" != theirs ] || theirs=./$QT_FOLDER
    expect_eq "$(paths_in "$WORK/run.tmp" | tr '\n' ' ')" "${theirs:+$theirs }" "left in TMPDIR"
    [ ! -d "$folder" ] || [ -z "$(ls -A "$folder")" ] ||
        fail "wrote into the runtime folder: $(cd "$folder" && find . -mindepth 1 | head)"
}

for ending in SIGTERM Escape; do
    row "$ending" private -u DBUS_SESSION_BUS_ADDRESS
    row "$ending" private DBUS_SESSION_BUS_ADDRESS=
    # As a screen reader's user has it, though no bus can carry it here.
    row "$ending" private -u DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        QT_ACCESSIBILITY=1
    # As su, cron or ssh without a login session leave it; the machine's own session folder, where
    # there is one, is left as it is too.
    row "$ending" unset -u DBUS_SESSION_BUS_ADDRESS
    row "$ending" theirs -u DBUS_SESSION_BUS_ADDRESS
    row "$ending" file -u DBUS_SESSION_BUS_ADDRESS
    row "$ending" open -u DBUS_SESSION_BUS_ADDRESS
    # Only root can give a folder away.
    [ "$(id -u)" -ne 0 ] || row "$ending" others -u DBUS_SESSION_BUS_ADDRESS
done
# SIGTERM at the very start, once Qt has made its runtime folder, before the program runs its
# event loop or as it begins to: the folder goes too.
for try in $(seq 10); do
    rm -rf "$WORK/run.tmp" && mkdir -m 700 "$WORK/run.tmp"
    env -u XDG_RUNTIME_DIR TMPDIR="$WORK/run.tmp" "$COUNTDOWN" >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    deadline=$((SECONDS + 10))
    until [ -d "$WORK/run.tmp/$QT_FOLDER" ] || [ $SECONDS -ge $deadline ]; do :; done
    [ -d "$WORK/run.tmp/$QT_FOLDER" ] || fail "try $try: Qt made no runtime folder within 10 s"
    kill -s TERM "$APP"
    wait_exit 3 0
    expect_eq "$(paths_in "$WORK/run.tmp" | tr '\n' ' ')" "" "try $try: left in TMPDIR after SIGTERM"
done
echo "leaves nothing: ok"
