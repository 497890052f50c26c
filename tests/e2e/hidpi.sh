#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# At a device pixel ratio of 2 every size of both windows doubles on the screen.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 2048x1536x24
QT_SCALE_FACTOR=2 start_app
id=$(wait_window "$CAPTION")

# 441 x 218 doubled. The window manager's frame is not scaled, and the client can only be an even
# number of pixels high, so with a frame of odd height the window is one row short of 436.
read -r _ _ top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
width=882
height=$((436 - (436 - top - bottom) % 2))
# Centred by flooring, as at a ratio of 1.
expect_eq "$(outer_geometry "$id")" \
    "$(((2048 - width) / 2)) $(((1536 - height) / 2)) $width $height" "outer geometry"

wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")
# 361 x 201 at 87, 54, doubled.
expect_eq "$(client_geometry "$tips")" "174 108 722 402" "tips client geometry"

wmctrl -c "Suggerimento del giorno"
wait_exit 5 0
[ ! -s "$WORK/app.err" ] || fail "the program wrote to standard error: $(cat "$WORK/app.err")"
echo "hidpi: ok"
