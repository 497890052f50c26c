#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program, the floor (bench/floor.cpp) and the damage watcher (bench/damagewatch.cpp),
# measures the installed program, the floor and xclock side by side under Xvfb with openbox, and
# writes docs/benchmarks.md (through scripts/lib/bench_report.py, which works out the figures) with
# docs/tick-intervals.png and docs/counting-cost.png. Takes about 19 minutes.
#   BENCH_ROUNDS (5): interleaved rounds of the counting measurement, idle and busy each
#   BENCH_SECONDS (60): length of one counting measurement
#   BENCH_STARTS (41): interleaved start-ups of each program, without and with a session bus;
#   with 15, five runs put the countdown's first frame anywhere from 0.99 to 1.20 × the floor's.
#   On two processors (taskset -c 0,1 scripts/bench.sh) of a machine busy with other builds, four
#   runs of 41 gave 1.08-1.11 × and the floor's CPU time + 4.4-4.8 ms, as steady as 81 (1.05-1.11,
#   + 3.9-4.5) and steadier than 15 (1.01-1.08, + 2.0-5.0)
#   BENCH_STARTUP_ONLY: set, measures the start-ups alone (a few minutes), prints their figures
#   and writes nothing
#   BENCH_STRACE_SECONDS (20): length of the system-call count of each program
#   BENCH_WAKE_ROUNDS (3), BENCH_WAKE_SECONDS (20): the wake-up count of each program, alone
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export COUNTDOWN_BUILD_DIR=${COUNTDOWN_BUILD_DIR:-$ROOT/build-bench}
. "$ROOT/scripts/common.sh"

ROUNDS=${BENCH_ROUNDS:-5}
SECONDS_PER_RUN=${BENCH_SECONDS:-60}
STARTS=${BENCH_STARTS:-41}
STARTUP_ONLY=${BENCH_STARTUP_ONLY:-}
SETTLE=2

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build_and_stage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DCOUNTDOWN_BENCHMARKS=ON

export COUNTDOWN=$PROGRAM
# The desktop's start-up and clean-up (WORK, PIDS, start_desktop).
. "$ROOT/scripts/lib/x11.sh"
# No program gets a session bus but the one the starts "with a session bus" name: where none is
# named, CountDown says the bus is disabled itself, and the same address keeps the floor, a bare Qt
# program, from having libdbus launch a bus for the display that would outlive it.
export DBUS_SESSION_BUS_ADDRESS=disabled:
FLOOR=$BUILD/bench/bench_floor
WATCH=$BUILD/bench/damagewatch
# The targets, and the design's figures (the tick, the fields' places) they follow from.
. "$ROOT/scripts/lib/benchmarks.sh"
bench_targets "$BUILD"
DOC=$ROOT/docs/benchmarks.md
PLOT=$ROOT/docs/tick-intervals.png
COSTPLOT=$ROOT/docs/counting-cost.png
STRACE_SECONDS=${BENCH_STRACE_SECONDS:-20}
WAKE_ROUNDS=${BENCH_WAKE_ROUNDS:-3}
WAKE_SECONDS=${BENCH_WAKE_SECONDS:-20}
STRESS=

# Starts an X server with openbox for the measurement named $1; its display in DISPLAY_OF.
declare -A DISPLAY_OF
desktop() {
    start_desktop
    DISPLAY_OF[$1]=$DISPLAY
}

# The three programs: window name, damage region of one tick, nominal ticks a minute, command.
PROGRAMS=(countdown floor xclock)
declare -A NAME=([countdown]=CountDown [floor]="CountDown floor" [xclock]=xclock)
declare -A REGION=([countdown]=$TENTHS_FIELD [floor]=$TENTHS_FIELD [xclock]="")
declare -A NOMINAL=([countdown]=$TICKS_A_MINUTE [floor]=$TICKS_A_MINUTE [xclock]=60)
command_of() {
    case $1 in
    countdown) echo "$COUNTDOWN" ;;
    floor) echo "$FLOOR" ;;
    xclock) echo "xclock -digital -update 1" ;;
    esac
}
watch() { # program, output file, damagewatch options...
    local program=$1 out=$2
    shift 2
    local region=()
    [ -n "${REGION[$program]}" ] && region=(--region "${REGION[$program]}")
    # shellcheck disable=SC2046
    "$WATCH" --name "${NAME[$program]}" "${region[@]}" "$@" -- $(command_of "$program") \
        >"$out" 2>/dev/null
}
# The figures and the page: scripts/lib/bench_report.py works them out from what the measurements
# left in $WORK and the run's settings, which it finds in $WORK/settings.
report() {
    local name
    {
        for name in STARTS ROUNDS SECONDS_PER_RUN SETTLE STRACE_SECONDS WAKE_ROUNDS WAKE_SECONDS; do
            echo "$name=${!name}"
        done
        bench_settings
        echo "PROCESSORS=$(nproc)"
        for name in "${PROGRAMS[@]}"; do echo "NOMINAL_$name=${NOMINAL[$name]}"; done
    } >"$WORK/settings"
    python3 "$ROOT/scripts/lib/bench_report.py" "$@"
}

if [ -z "$STARTUP_ONLY" ]; then
    echo "== In-process benchmarks"
    # Qt wants a private runtime folder, as a desktop session has (the desktops below use it too);
    # without one it makes its own in /tmp.
    export XDG_RUNTIME_DIR=$WORK/runtime
    # shellcheck disable=SC2174 # the work folder exists: only the runtime folder is made
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    "$BUILD/tests/bench/bench_clock" >"$WORK/clock.txt"
    QT_QPA_PLATFORM=offscreen "$BUILD/tests/bench/bench_frmrovescia" >"$WORK/window.txt"
    for run in 1 2; do
        "$BUILD/tests/bench/bench_clock" -callgrind >"$WORK/callgrind.$run.txt" 2>&1
        QT_QPA_PLATFORM=offscreen "$BUILD/tests/bench/bench_frmrovescia" -callgrind tick \
            >"$WORK/callgrind-window.$run.txt" 2>&1
    done
fi

# $STARTS interleaved starts of each program on the X server of PREFIX, or the start-up one, into
# $WORK/PREFIX.PROGRAM.N;
# the words after the prefix (VAR=value) go into each start's environment.
start_ups() {
    local prefix=$1 i k program
    shift
    for i in $(seq "$STARTS"); do
        # Rotate the order so no program always comes first after another.
        for k in 0 1 2; do
            program=${PROGRAMS[$(((i + k) % 3))]}
            # shellcheck disable=SC2163 # the words are settings, not names
            (export DISPLAY="${DISPLAY_OF[$prefix]:-${DISPLAY_OF[start]}}" "$@" &&
                watch "$program" "$WORK/$prefix.$program.$i")
        done
    done
}
echo "== Start-up: $STARTS interleaved starts of each program"
desktop start
start_ups start
# The same starts with a session bus, as a desktop session has one, where each Qt program's
# accessibility bridge asks the bus for the accessibility bus before the first frame.
echo "== Start-up with a session bus: $STARTS interleaved starts of each program"
dbus-daemon --session --nofork --print-address=3 3>"$WORK/session.bus" >/dev/null 2>&1 &
PIDS+=($!)
for i in $(seq 100); do [ -s "$WORK/session.bus" ] && break; sleep 0.05; done
[ -s "$WORK/session.bus" ] || fail "no session bus"
start_ups bus DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$WORK/session.bus")"
# Under twm, which tells nothing of its frame before it has framed a window: the countdown window
# is mapped once the manager has framed its probe.
# It places a window that asks for no place where the user clicks, unless told to place it itself.
echo "== Start-up under twm: $STARTS interleaved starts of each program"
{
    twmrc
    echo RandomPlacement
} >"$WORK/bench.twmrc"
start_manager bench-twm "twm -f $WORK/bench.twmrc" no
DISPLAY_OF[twm]=":$(cat "$WORK/bench-twm.display")"
DISPLAY=${DISPLAY_OF[twm]} wait_managed twm
start_ups twm

# Instructions from exec to the first frame, which callgrind counts the same however busy the
# machine is: it writes its counts as the first painting goes to the X server (Qt's first
# QWidgetRepaintManager::flush), and the program is stopped once they are written. xclock is no
# Qt program.
echo "== Instructions to the first frame, under callgrind"
for program in countdown floor; do
    out=$WORK/callgrind-start.$program
    # shellcheck disable=SC2046
    DISPLAY=${DISPLAY_OF[start]} valgrind --tool=callgrind --vgdb=no \
        --dump-before='QWidgetRepaintManager::flush*' --callgrind-out-file="$out" \
        $(command_of "$program") >/dev/null 2>&1 &
    grind=$!
    for i in $(seq 600); do grep -qs '^totals:' "$out.1" && break; sleep 0.1; done
    kill -KILL "$grind" 2>/dev/null || true
    wait "$grind" 2>/dev/null || true
done

if [ -n "$STARTUP_ONLY" ]; then
    report startup "$WORK"
    exit 0
fi

echo "== Counting: $ROUNDS rounds of ${SECONDS_PER_RUN}s, idle then busy, one X server each"
for program in "${PROGRAMS[@]}"; do desktop "$program"; done
for round in $(seq "$ROUNDS"); do
    for load in idle busy; do
        if [ "$load" = busy ]; then
            # One busy loop per core, at the same priority as everything else.
            stress-ng --cpu "$(nproc)" --quiet &
            STRESS=$!
            PIDS+=("$STRESS")
            sleep 1
        fi
        watchers=()
        for program in "${PROGRAMS[@]}"; do
            DISPLAY=${DISPLAY_OF[$program]} watch "$program" \
                "$WORK/run.$program.$load.$round" --settle "$SETTLE" \
                --measure "$SECONDS_PER_RUN" --ticks "$WORK/ticks.$program.$load.$round" &
            watchers+=($!)
        done
        wait "${watchers[@]}"
        if [ -n "$STRESS" ]; then
            kill "$STRESS"
            wait "$STRESS" 2>/dev/null || true
            STRESS=
        fi
        echo "   round $round $load done"
    done
done

# Starts the program on its own X server, unwatched, and returns once it has counted for a while;
# its pid in pid.
start_alone() {
    # shellcheck disable=SC2046,SC2091 # the command, split into its words, is run
    DISPLAY=${DISPLAY_OF[$1]} $(command_of "$1") >/dev/null 2>&1 &
    pid=$!
    PIDS+=("$pid")
    DISPLAY=${DISPLAY_OF[$1]} wait_window "${NAME[$1]}" 20 >/dev/null
    sleep "$SETTLE"
}

echo "== System calls: strace -c -f for ${STRACE_SECONDS}s of each program's counting"
for program in "${PROGRAMS[@]}"; do
    start_alone "$program"
    # -f with -p follows every thread of the running process.
    timeout -s INT "$STRACE_SECONDS" strace -f -c -p "$pid" -o "$WORK/strace.$program" 2>/dev/null || true
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done

echo "== Wake-ups: $WAKE_ROUNDS rounds of ${WAKE_SECONDS}s of each program alone, nothing watching it"
# Counted apart from the rounds above: the damage watcher, woken by every tick's damage on the
# program's own processor, changes how the kernel shares that processor between the program and
# its X server, and the server then preempts the program (docs/benchmark-findings.md). Alone,
# each program's switches are its own.
snapshot() { # pid: the time, then a line per thread: tid, voluntary and involuntary switches, name
    local task
    echo "$EPOCHREALTIME"
    for task in /proc/"$1"/task/*; do
        # shellcheck disable=SC2046 # the two counts are words
        echo "${task##*/}" $(sed -n 's/^\(non\)\?voluntary_ctxt_switches:\s*//p' "$task/status") \
            "$(cat "$task/comm")"
    done 2>/dev/null
}
for round in $(seq "$WAKE_ROUNDS"); do
    for program in "${PROGRAMS[@]}"; do
        start_alone "$program"
        snapshot "$pid" >"$WORK/tasks.$program.$round.before"
        sleep "$WAKE_SECONDS"
        snapshot "$pid" >"$WORK/tasks.$program.$round.after"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    echo "   round $round done"
done

echo "== Writing $DOC"
# Also the plots' data: intervals.idle and intervals.busy, between successive ticks of the
# countdown, every run; cost.dat, each program's CPU time and wake-ups per second while counting.
report page "$WORK" "$DOC"
gnuplot <<EOF
set terminal pngcairo size 900,480 font "Liberation Sans,10"
set output "$PLOT"
set title "CountDown: interval between successive ticks (tenths-field damage), $ROUNDS x ${SECONDS_PER_RUN}s each"
set xlabel "interval (ms)"
set ylabel "ticks"
set logscale y
set yrange [0.8:*]
lowest = system("sort -n $WORK/intervals.idle $WORK/intervals.busy | sed -n 1p") + 0
highest = system("sort -n $WORK/intervals.idle $WORK/intervals.busy | tail -n 1") + 0
set xrange [floor(lowest) - 1:ceil(highest) + 1]
set style fill transparent solid 0.5
binwidth = 0.5
bin(x) = binwidth * floor(x / binwidth) + binwidth / 2
plot "$WORK/intervals.idle" using (bin(\$1)):(1.0) smooth freq with boxes title "idle", \
     "$WORK/intervals.busy" using (bin(\$1)):(1.0) smooth freq with boxes title "every core busy (stress-ng --cpu $(nproc))"
EOF

gnuplot <<EOF
set terminal pngcairo size 900,400 font "Liberation Sans,10"
set output "$COSTPLOT"
set multiplot layout 1,2 title "What counting costs, idle: CPU time, medians of $ROUNDS runs of ${SECONDS_PER_RUN} s; wake-ups, each program alone, medians of $WAKE_ROUNDS runs of ${WAKE_SECONDS} s"
set style fill solid 0.7 border -1
set boxwidth 0.6
set grid ytics
set yrange [0:*]
set offsets 0.5, 0.5, graph 0.12, 0
set key top right
set title "CPU time (ms per second)"
# The floor's CPU time, the second row.
stats "$WORK/cost.dat" every ::1::1 using 2 nooutput
target = $CPU_TARGET * STATS_max
plot "$WORK/cost.dat" using 0:2:xtic(1) with boxes lc rgb "#3465a4" notitle, \\
     "" using 0:2:(sprintf("%.2f", \$2)) with labels offset 0,0.8 notitle, \\
     target with lines dt 2 lc rgb "black" title "target for CountDown: $CPU_TARGET × floor"
set title "wake-ups per second, all threads"
plot "$WORK/cost.dat" using 0:3:xtic(1) with boxes lc rgb "#cc0000" notitle, \\
     "" using 0:3:(sprintf("%.1f", \$3)) with labels offset 0,0.8 notitle, \\
     $WAKE_TARGET with lines dt 2 lc rgb "black" title "target for CountDown: $WAKE_TARGET"
unset multiplot
EOF

echo "Wrote $DOC, $PLOT and $COSTPLOT"
