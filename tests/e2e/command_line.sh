#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program reads no command line: whatever follows its name, Qt's own options above all, it
# starts as it does without: the same caption, place and look, on the same display, and SIGTERM
# ends it with status 0.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24
# A style sheet that would turn every control red.
printf '* { background: #ff0000; color: #ff0000; }\n' >"$WORK/red.qss"

# Starts the program with the arguments given, checks the countdown window, closes it, and
# leaves the tips window's picture, once it is active, in $WORK/tips.xwd.
look() {
    local id tips
    "$COUNTDOWN" "$@" >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    id=$(wait_window "$CAPTION")
    expect_eq "$(outer_geometry "$id")" "291 275 441 218" "outer geometry"
    wmctrl -c "$CAPTION"
    tips=$(wait_window "Suggerimento del giorno")
    wait_active "$tips" "the tips window"
    TIPS=$tips
}

same_as_plain() {
    snapshot "$TIPS" "$WORK/tips.xwd"
    cmp -s "$WORK/plain.xwd" "$WORK/tips.xwd"
}

# The tips window's picture, once two are the same, each taken when the program has drawn all it
# had to, into $WORK/$1.xwd.
settled() {
    # shellcheck disable=SC2034 # read by the text poll evaluates
    SETTLED=$WORK/$1.xwd
    poll eval 'handled "$TIPS" && snapshot "$TIPS" "$SETTLED" && handled "$TIPS" &&
        snapshot "$TIPS" "$WORK/again.xwd" && cmp -s "$SETTLED" "$WORK/again.xwd"' ||
        fail "the tips window does not settle"
}

# The tips window without arguments, as every row must show it.
look
settled plain
kill -s TERM "$APP"
wait_exit 3 0

# What the environment sets for Qt is still honoured: another style changes the look.
QT_STYLE_OVERRIDE=windows look
settled styled
cmp -s "$WORK/plain.xwd" "$WORK/styled.xwd" && fail "QT_STYLE_OVERRIDE=windows changed nothing"
kill -s TERM "$APP"
wait_exit 3 0

rows=(
    "-title Other"
    "-qwindowtitle Other"
    "-geometry 100x100+0+0"
    "-qwindowgeometry 100x100+0+0"
    "-display :9999"
    "-stylesheet $WORK/red.qss"
    "-stylesheet=$WORK/red.qss"
    "-platform offscreen"
    "-style fusion"
    "-style windows"
    "-reverse"
    "-session x"
    "-name other -dialogs xp -widgetcount -nograb -qwindowicon $WORK/red.qss"
    "--help"
    "--version"
    "-- countdown"
    "extra words Qt does not know"
)
for row in "${rows[@]}"; do
    echo "row: $row"
    # shellcheck disable=SC2086 # the row is words
    look $row
    poll same_as_plain || fail "$row: the tips window does not look as without arguments"
    kill -s TERM "$APP"
    wait_exit 3 0
done
echo "command line: ok"
