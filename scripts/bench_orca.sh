#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The counting phase of scripts/bench.sh alone, with Debian's screen reader, Orca, running on the
# program's session bus as a blind user's desktop has it: the program and the floor
# (bench/floor.cpp) each counting under Xvfb with openbox, measured from outside. Prints the
# figures against the counting targets of scripts/lib/benchmarks.sh. Takes about 10 minutes.
#   BENCH_ROUNDS (3): interleaved rounds of the counting measurement of each program
#   BENCH_SECONDS (60): length of one counting measurement
#   BENCH_STRACE_SECONDS (20), BENCH_WAKE_SECONDS (20): the system-call and wake-up counts
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${COUNTDOWN_PRIVATE_BUS:-}" ]; then
    export COUNTDOWN_BUILD_DIR=${COUNTDOWN_BUILD_DIR:-$ROOT/build-bench}
    . "$ROOT/scripts/common.sh"
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    build_and_stage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DCOUNTDOWN_BENCHMARKS=ON
    export COUNTDOWN=$PROGRAM BENCH_BUILD=$BUILD
    . "$ROOT/scripts/lib/private_bus.sh"
    run_on_private_bus "$0" "$@"
fi
. "$ROOT/scripts/lib/x11.sh"
. "$ROOT/scripts/lib/orca.sh"
need_orca
trap 'stop_orca; cleanup' EXIT
ROUNDS=${BENCH_ROUNDS:-3}
SECONDS_PER_RUN=${BENCH_SECONDS:-60}
STRACE_SECONDS=${BENCH_STRACE_SECONDS:-20}
WAKE_SECONDS=${BENCH_WAKE_SECONDS:-20}
FLOOR=$BENCH_BUILD/bench/bench_floor
WATCH=$BENCH_BUILD/bench/damagewatch
# The targets, and the design's figures (the tick, the fields' places) they follow from.
. "$ROOT/scripts/lib/benchmarks.sh"
bench_targets "$BENCH_BUILD"

start_desktop
start_orca
declare -A NAME=([countdown]=CountDown [floor]="CountDown floor")
declare -A COMMAND=([countdown]=$COUNTDOWN [floor]=$FLOOR)
figure() { sed -n "s/^$2=//p" "$1"; }
median() { /usr/bin/python3 "$ROOT/scripts/lib/bench_report.py" median; }

echo "== Counting: $ROUNDS rounds of ${SECONDS_PER_RUN}s of each program, Orca running"
for round in $(seq "$ROUNDS"); do
    for program in countdown floor; do
        "$WATCH" --name "${NAME[$program]}" --region "$TENTHS_FIELD" --settle 2 \
            --measure "$SECONDS_PER_RUN" -- "${COMMAND[$program]}" >"$WORK/run.$program.$round"
    done
    echo "   round $round done"
done

echo "== System calls and wake-ups of the program alone, Orca running"
"$COUNTDOWN" >/dev/null 2>&1 &
pid=$!
PIDS+=("$pid")
wait_window CountDown 20 >/dev/null
sleep 2
switches() { cat /proc/"$pid"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }
before=$(switches)
sleep "$WAKE_SECONDS"
wakes=$(awk -v a="$before" -v b="$(switches)" -v s="$WAKE_SECONDS" 'BEGIN { print (b - a) / s }')
timeout -s INT "$STRACE_SECONDS" strace -f -c -p "$pid" -o "$WORK/strace" 2>/dev/null || true
calls=$(awk -v t="$((STRACE_SECONDS * 1000 / TICK_MS))" '$NF == "total" { printf "%.1f", $4 / t }' "$WORK/strace")
spoke=$(spoken | grep -vc '^Screen reader on' || true)
kill "$pid"
wait "$pid" 2>/dev/null || true

per_minute() { # program, key
    local f
    for f in "$WORK"/run."$1".*; do
        awk -v v="$(figure "$f" "$2")" -v s="$(figure "$f" measure_s)" 'BEGIN { print v * 60 / s }'
    done | median
}
cpu=$(per_minute countdown cpu_ms)
floor=$(per_minute floor cpu_ms)
ticks=$(per_minute countdown ticks)
echo
echo "| while counting, Orca running | CountDown | floor | target |"
echo "| --- | --- | --- | --- |"
printf '| CPU time per minute (ms) | %.0f | %.0f | %.2f × floor (≤ %s) |\n' "$cpu" "$floor" \
    "$(awk -v a="$cpu" -v b="$floor" 'BEGIN { print a / b }')" "$CPU_TARGET"
printf '| wake-ups a second, all threads, alone | %.1f | | ≤ %d |\n' "$wakes" "$WAKE_TARGET"
printf '| system calls a tick, all threads | %s | | ≤ %d |\n' "$calls" "$CALLS_TARGET"
printf '| ticks a minute | %.0f | | %d ± 1 |\n' "$ticks" "$TICKS_A_MINUTE"
echo "Orca spoke $spoke times meanwhile (the windows appearing), each program counting on its own."
