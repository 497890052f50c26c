#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# At a device pixel ratio of 2 every size of both windows doubles on the screen, from the
# countdown window's first frame on: under openbox, which tells the frame before the map, and
# under lwm, whose frame the program measures on a probe window before the map.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# The countdown window's outer box under manager $1, on the display started last: 441 x 218
# doubled, centred, as it first shows and once the program follows it no more.
check_countdown() {
    local wm=$1 id x y w h client_w client_h width height
    QT_SCALE_FACTOR=2 start_app_at_first_frame "$CAPTION"
    id=$(wait_window "$CAPTION")
    wait_unwatched "$APP" "$wm: the program"
    read -r x y w h <<<"$(outer_geometry "$id")"
    read -r _ _ client_w client_h <<<"$(client_geometry "$id")"
    # The manager's frame is not scaled, and the client can only be an even number of pixels
    # wide and high, so a frame of odd height leaves the window one row short of 436.
    width=$((882 - (w - client_w) % 2))
    height=$((436 - (h - client_h) % 2))
    expect_eq "$w $h" "$width $height" "$wm: outer size"
    # Centred by flooring, as at a ratio of 1. A probed frame's corner is half a pixel of ours
    # where its edges are odd: the box may lie a pixel up or to the left of the middle.
    if [ "$wm" = openbox ]; then
        expect_eq "$x $y" "$(((2048 - width) / 2)) $(((1536 - height) / 2))" "$wm: outer corner"
    else
        case "$(((2048 - width) / 2 - x)) $(((1536 - height) / 2 - y))" in
        [01]\ [01]) ;;
        *) fail "$wm: outer box $x $y $w $h, not centred on the 2048 x 1536 screen" ;;
        esac
    fi
    expect_eq "$FIRST_FRAME" "$x $y $w $h" "$wm: outer box at the first frame"
}

start_desktop 2048x1536x24
check_countdown openbox
wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")
# 361 x 201 at 87, 54, doubled.
expect_eq "$(client_geometry "$tips")" "174 108 722 402" "tips client geometry"
wmctrl -c "Suggerimento del giorno"
wait_exit 5 0

# An X server of its own, with lwm and nothing else on it; where lwm is not installed (a build
# root), openbox's row alone.
if ! command -v lwm >/dev/null; then
    echo "hidpi: ok, without lwm's row (lwm missing)"
    exit 0
fi
start_desktop 2048x1536x24 lwm
mkdir -p "$WORK/lwm.home"
HOME="$WORK/lwm.home" lwm >"$WORK/lwm.wm.log" 2>&1 &
PIDS+=($!)
wait_managed lwm
check_countdown lwm
kill -s TERM "$APP"
wait_exit 5 0
echo "hidpi: ok"
