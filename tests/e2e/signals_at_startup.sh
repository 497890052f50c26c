#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A termination signal at any moment of the start-up, from the moment the program's own code runs
# (the display check, the toolkit's start-up, the window's load) until and after its window shows,
# ends it with status 0 and opens no tips window.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24

RANDOM=${SEED:-4242}
echo "seed ${SEED:-4242}"
for run in $(seq 20); do
    for signal in TERM HUP INT; do
        delay=$(printf '0.%03d' $((RANDOM % 201)))
        spy_clients
        start_app_job
        wait_main 10
        sleep "$delay"
        kill -s "$signal" "$APP"
        echo "run $run: SIG$signal ${delay}s after the program's own code began"
        wait_exit 5 0
        shown=$(distinct_clients)
        [ "$shown" -le 1 ] || fail "run $run: SIG$signal after ${delay}s opened a window"
    done
done
echo "signals at start-up: ok"
