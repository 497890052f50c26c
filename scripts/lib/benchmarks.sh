# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # what it sets is for the scripts that source it
# The benchmarks' targets, for scripts/bench.sh and scripts/bench_orca.sh, and the figures of the
# program's design some of them follow from. The scripts that source it set the shell's options.

# Reads the design's figures from the program's own constants, through bench/design.cpp as the
# build $1 made it, and sets the targets.
bench_targets() {
    local facts
    facts=$("$1/bench/bench_design")
    TICK_MS=$(sed -n 's/^tick_ms=//p' <<<"$facts")
    # Where every tick repaints, x,y,w,h in the window's pixels.
    TENTHS_FIELD=$(sed -n 's/^tenths_field=//p' <<<"$facts")
    # Each field's size, WxH, days first.
    read -r -a FIELD_SIZES <<<"$(sed -n 's/^field_sizes=//p' <<<"$facts")"
    TICKS_A_SECOND=$((1000 / TICK_MS))
    TICKS_A_MINUTE=$((60000 / TICK_MS))

    # While counting, which is what a program that runs for days costs.
    WAKE_TARGET=$((TICKS_A_SECOND + 1)) # wake-ups a second, all threads: one a tick, one to spare
    CALLS_TARGET=4                      # system calls a tick, all threads
    CPU_TARGET=0.60                     # CPU time, × the floor's
    MEMORY_TARGET=1.05                  # resident memory, peak and steady, × the floor's
    PIXELS_TARGET=1.00                  # repainted pixels, × the physical limit
    # Ticks a minute: within one of the nominal, and within half a percent with every core busy.
    BUSY_TICKS_TARGET=$((TICKS_A_MINUTE - TICKS_A_MINUTE / 200))

    # At start-up, where the design's text and controls are work on the one main thread that the
    # floor does not have: the first frame, × the floor's (median of interleaved starts), and the
    # CPU time to it, the floor's + milliseconds; the same with a session bus, as on a desktop.
    FIRST_FRAME_TARGET=1.10
    FIRST_CPU_MARGIN=5
    BUS_FIRST_FRAME_TARGET=1.15
    BUS_FIRST_CPU_MARGIN=6
}

# The design's figures and the targets bench_targets set, as NAME=value lines, for
# scripts/lib/bench_report.py.
bench_settings() {
    local name
    for name in TICK_MS TENTHS_FIELD TICKS_A_SECOND TICKS_A_MINUTE WAKE_TARGET CALLS_TARGET \
        CPU_TARGET MEMORY_TARGET PIXELS_TARGET BUSY_TICKS_TARGET FIRST_FRAME_TARGET \
        FIRST_CPU_MARGIN BUS_FIRST_FRAME_TARGET BUS_FIRST_CPU_MARGIN; do
        echo "$name=${!name}"
    done
    echo "FIELD_SIZES=${FIELD_SIZES[*]}"
}
