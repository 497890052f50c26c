#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Both windows as a screen reader reads them over AT-SPI, on a private session bus with its own
# accessibility bus, switched on as a screen reader switches it on.
set -euo pipefail
# shellcheck source=../../scripts/lib/private_bus.sh
. "$(dirname "$0")/../../scripts/lib/private_bus.sh"
run_on_private_bus "$0" "$@"
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24
# Starts the accessibility bus; the program reads the flag when it starts.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
# Debian's python3-pyatspi is for Debian's own Python.
python=/usr/bin/python3
checks=$(dirname "$0")/screen_reader.py

start_app
wait_window "$CAPTION" >/dev/null
"$python" "$checks" countdown
wmctrl -c "$CAPTION"
wait_window "Suggerimento del giorno" >/dev/null
"$python" "$checks" tips
xdotool key Escape
wait_exit 3 0
echo "screen reader: ok"
