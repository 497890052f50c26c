#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and photographs both windows under a private Xvfb with openbox, frame and
# title bar included, into docs/ (or the folder given): as they are, and under KDE's Breeze Dark
# (NAME-breeze-dark.png). Further arguments are device pixel ratios besides 1, for which the
# pictures are named countdown@RATIOx.png and tips@RATIOx.png. The countdown window is
# photographed under KWin, Mutter, i3, Window Maker and Sawfish too, as wm-NAME.png. Every
# picture of docs/ comes from here or from the script its page names.
# Usage: scripts/screenshots.sh [FOLDER [RATIO...]]
set -euo pipefail
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
build_and_stage >/dev/null

OUT=$(mkdir -p "${1:-$ROOT/docs}" && cd "${1:-$ROOT/docs}" && pwd)
shift || true
export COUNTDOWN=$PROGRAM
. "$ROOT/scripts/lib/x11.sh"
. "$ROOT/scripts/lib/kde_schemes.sh"
start_desktop 2048x1536x24

# Saves window $1 with its frame, cut out of the whole screen, as the PNG file $2; no time stamps
# in the file.
shoot() {
    local id=$1 file=$2 x y w h
    read -r x y w h <<<"$(outer_geometry "$id")"
    xwd -silent -root | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage -strip "$file"
    echo "$file: ${w}x${h}"
}

# Both windows, as countdown$1.png and tips$1.png, the program started with the environment that
# follows.
shoot_both() {
    local suffix=$1 id
    shift
    env "$@" "$COUNTDOWN" >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    id=$(wait_window CountDown)
    sleep 0.5 # let the first ticks paint
    shoot "$id" "$OUT/countdown$suffix.png"
    wmctrl -c CountDown
    id=$(wait_window "Suggerimento del giorno")
    sleep 0.3
    shoot "$id" "$OUT/tips$suffix.png"
    wmctrl -c "Suggerimento del giorno"
    wait_exit 5 0
}

for ratio in 1 "$@"; do
    shoot_both "$([ "$ratio" = 1 ] || echo "@${ratio}x")" QT_SCALE_FACTOR="$ratio"
done
# Under Breeze Dark, as KDE's platform theme reads it from a HOME of its own.
mkdir -p "$WORK/breeze-dark.home/.config"
breeze_dark >"$WORK/breeze-dark.home/.config/kdeglobals"
shoot_both -breeze-dark HOME="$WORK/breeze-dark.home" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5

# Sawfish keeps its client socket in /tmp/.sawfish-USER, named HOST:DISPLAY.SCREEN, whatever HOME
# and TMPDIR say: the sockets go at the end, and the folder too where it was not there before.
sockets=/tmp/.sawfish-$(id -un)
left=()
[ -e "$sockets" ] || left+=("$sockets")
trap 'status=$?; cleanup || status=1; rm -rf "${left[@]}"; exit "$status"' EXIT

# The countdown window under KWin, Mutter, i3, Window Maker and Sawfish, which frame it
# differently. KWin draws its frame uncomposited here: a picture of the root window holds no
# composited frame.
for manager in "kwin|env KWIN_COMPOSE=N kwin_x11|bus" "mutter|mutter --x11|bus" "i3|i3 -a|no" \
    "wmaker|wmaker --no-dock --no-clip|no" "sawfish|sawfish|no"; do
    IFS='|' read -r name command bus <<<"$manager"
    start_manager "$name" "$command" "$bus"
    left+=("$sockets/$(uname -n):$(cat "$WORK/$name.display").0")
    DISPLAY=":$(cat "$WORK/$name.display")"
    export DISPLAY
    wait_managed "$name"
    start_app
    id=$(wait_window CountDown 10)
    sleep 0.5 # the frame learned after the map, and the first ticks
    shoot "$id" "$OUT/wm-$name.png"
    kill -s TERM "$APP"
    wait_exit 5 0
done
