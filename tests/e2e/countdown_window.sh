#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The countdown window as the window manager and the user meet it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24
start_app
id=$(wait_window "$CAPTION")

expect_eq "$(xprop -id "$id" _NET_WM_NAME)" "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\"" "caption"
# 441 x 218 outside, centred by flooring: (1024 - 441) / 2 = 291, (768 - 218) / 2 = 275.
expect_eq "$(outer_geometry "$id")" "291 275 441 218" "outer geometry"

expect_decorations_and_icons "$id" "countdown window" 0x24,0x1a
expect_fixed_size "$id" "countdown window"

state=$(xprop -id "$id" _NET_WM_STATE)
expect_contains "$state" _NET_WM_STATE_SKIP_TASKBAR "window state"
expect_contains "$state" _NET_WM_STATE_SKIP_PAGER "window state"

# The digits count down.
expect_counting "$id" "countdown window"

kill -0 "$APP" || fail "the program ended on its own"
kill -s TERM "$APP"
wait_exit 3 0
echo "countdown window: ok"
