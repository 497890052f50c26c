#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The countdown window as the window manager and the user meet it.
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24
start_app
id=$(wait_window CountDown)

expect_eq "$(xprop -id "$id" _NET_WM_NAME)" '_NET_WM_NAME(UTF8_STRING) = "CountDown"' "caption"
# 441 x 218 outside, centred by flooring: (1024 - 441) / 2 = 291, (768 - 218) / 2 = 275.
expect_eq "$(outer_geometry "$id")" "291 275 441 218" "outer geometry"

motif=$(xprop -id "$id" _MOTIF_WM_HINTS)
decorations=$(sed 's/.*= //' <<<"$motif" | cut -d, -f3 | tr -d ' ')
expect_eq "$decorations" "0x1e" "decorations: border, title, menu, no minimise or maximise"
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
min=$(awk '/minimum size/ {print $(NF-2), $NF}' <<<"$hints")
max=$(awk '/maximum size/ {print $(NF-2), $NF}' <<<"$hints")
[ -n "$min" ] && expect_eq "$min" "$max" "fixed size"

state=$(xprop -id "$id" _NET_WM_STATE)
expect_contains "$state" _NET_WM_STATE_SKIP_TASKBAR "window state"
expect_contains "$state" _NET_WM_STATE_SKIP_PAGER "window state"

icons=$(xprop -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort | tr '\n' ' ')
expect_eq "$icons" "Icon (16 x 16) Icon (32 x 32) " "window icon sizes"

# The digits count down: what the window shows changes within a few tenths.
snapshot "$id" "$WORK/a.xwd"
sleep 0.35
snapshot "$id" "$WORK/b.xwd"
cmp -s "$WORK/a.xwd" "$WORK/b.xwd" && fail "the window shows the same digits after 0.35 s"

kill -0 "$APP" || fail "the program ended on its own"
[ ! -s "$WORK/app.err" ] || fail "the program wrote to standard error: $(cat "$WORK/app.err")"
echo "countdown window: ok"
