#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a window manager nobody answers for the frame: the client area is the whole outer size.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24 none
start_app
id=$(wait_window "$CAPTION" 3)
expect_eq "$(client_geometry "$id")" "291 275 441 218" "client area without a frame"
expect_counting "$id" "without a window manager"
kill -s TERM "$APP"
wait_exit 3 0
echo "no window manager: ok"
