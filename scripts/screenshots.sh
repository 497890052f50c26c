#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and photographs both windows under a private Xvfb with openbox, frame and
# title bar included, into docs/ (or the folder given). Further arguments are device pixel ratios
# besides 1, for which the pictures are named countdown@RATIOx.png and tips@RATIOx.png. The
# countdown window is photographed under KWin, Mutter, i3 and Window Maker too, as wm-NAME.png.
# Usage: scripts/screenshots.sh [FOLDER [RATIO...]]
set -euo pipefail
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
build_and_stage >/dev/null

OUT=$(mkdir -p "${1:-$ROOT/docs}" && cd "${1:-$ROOT/docs}" && pwd)
shift || true
export COUNTDOWN=$PROGRAM
. "$ROOT/scripts/lib/x11.sh"
start_desktop 2048x1536x24

# Saves window $1 with its frame, cut out of the whole screen, as the PNG file $2; no time stamps
# in the file.
shoot() {
    local id=$1 file=$2 x y w h
    read -r x y w h <<<"$(outer_geometry "$id")"
    xwd -silent -root | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage -strip "$file"
    echo "$file: ${w}x${h}"
}

for ratio in 1 "$@"; do
    suffix=$([ "$ratio" = 1 ] || echo "@${ratio}x")
    QT_SCALE_FACTOR=$ratio start_app
    id=$(wait_window CountDown)
    sleep 0.5 # let the first ticks paint
    shoot "$id" "$OUT/countdown$suffix.png"
    wmctrl -c CountDown
    id=$(wait_window "Suggerimento del giorno")
    sleep 0.3
    shoot "$id" "$OUT/tips$suffix.png"
    wmctrl -c "Suggerimento del giorno"
    wait_exit 5 0
done

# The countdown window under KWin, Mutter, i3 and Window Maker, which frame it differently. KWin
# draws its frame uncomposited here: a picture of the root window holds no composited frame.
for manager in "kwin|env KWIN_COMPOSE=N kwin_x11|bus" "mutter|mutter --x11|bus" "i3|i3 -a|no" \
    "wmaker|wmaker --no-dock --no-clip|no"; do
    IFS='|' read -r name command bus <<<"$manager"
    start_manager "$name" "$command" "$bus"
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
