#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program, the floor (bench/floor.cpp) and the damage watcher (bench/damagewatch.cpp),
# measures the installed program, the floor and xclock side by side under Xvfb with openbox, and
# writes docs/benchmarks.md with docs/tick-intervals.png and docs/counting-cost.png. Takes about
# 19 minutes.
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
declare -A LABEL=([countdown]=CountDown [floor]=floor [xclock]=xclock)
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
value() { sed -n "s/^$2=//p" "$1"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0 || a == "nan") print "–"; else printf "%.2f", a / b }'; }
check() { # value, limit, comparison: le or ge
    awk -v a="$1" -v b="$2" -v op="$3" 'BEGIN { ok = (op == "le") ? a <= b : a >= b; print ok ? "met" : "**missed**" }'
}
fmt() { awk -v v="$1" -v d="${2:-1}" 'BEGIN { if (v == "nan") print "–"; else printf "%.*f", d, v }'; }
# Figures per program, each the median over its runs.
median_of() { # the runs' files, $WORK/$1.*; the key
    local f
    for f in "$WORK"/"$1".*; do value "$f" "$2"; done | median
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
declare -A INSTRUCTIONS=([xclock]=nan)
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
    INSTRUCTIONS[$program]=$(sed -n 's/^summary: //p' "$out.1" 2>/dev/null | awk '{ print $1 / 1e6 }')
    [ -n "${INSTRUCTIONS[$program]}" ] || INSTRUCTIONS[$program]=nan
done

declare -A FIRST MAPPED FIRSTCPU BUS_FIRST BUS_FIRSTCPU TWM_FIRST TWM_MAPPED
for program in "${PROGRAMS[@]}"; do
    TWM_FIRST[$program]=$(median_of twm."$program" first_frame_ms)
    TWM_MAPPED[$program]=$(median_of twm."$program" map_ms)
    FIRST[$program]=$(median_of start."$program" first_frame_ms)
    MAPPED[$program]=$(median_of start."$program" map_ms)
    FIRSTCPU[$program]=$(median_of start."$program" first_frame_cpu_ms)
    BUS_FIRST[$program]=$(median_of bus."$program" first_frame_ms)
    BUS_FIRSTCPU[$program]=$(median_of bus."$program" first_frame_cpu_ms)
done
# How far the first frame's ratio moves from one round to the next: the quartiles of the
# countdown's first frame over the floor's in the same round.
round_quartiles() { # prefix: start or bus
    local i
    for i in $(seq "$STARTS"); do
        awk -v a="$(value "$WORK/$1.countdown.$i" first_frame_ms)" \
            -v b="$(value "$WORK/$1.floor.$i" first_frame_ms)" 'BEGIN { if (a != "" && b > 0) print a / b }'
    done | sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "–"; else printf "%.2f–%.2f", v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)] }'
}
plus() { fmt "$(awk -v a="$1" -v b="$2" 'BEGIN { print a - b }')" | sed 's/^[0-9]/+&/'; }
within() { check "$1" "$(awk -v b="$2" -v m="$3" 'BEGIN { print b + m }')" le; }
# The start-up's rows of the table of figures.
startup_rows() {
    local c=countdown f=floor x=xclock
    cat <<EOF
| first frame after exec (ms) | $(fmt "${FIRST[$c]}") | $(fmt "${FIRST[$f]}") | $(fmt "${FIRST[$x]}") | $(ratio "${FIRST[$c]}" "${FIRST[$f]}") | ≤ $FIRST_FRAME_TARGET × floor | $(check "$(ratio "${FIRST[$c]}" "${FIRST[$f]}")" "$FIRST_FRAME_TARGET" le) |
| … round by round, the middle half | | | | $(round_quartiles start) | | |
| … of which until MapNotify (ms) | $(fmt "${MAPPED[$c]}") | $(fmt "${MAPPED[$f]}") | $(fmt "${MAPPED[$x]}") | $(ratio "${MAPPED[$c]}" "${MAPPED[$f]}") | | |
| CPU time to the first frame (ms) | $(fmt "${FIRSTCPU[$c]}") | $(fmt "${FIRSTCPU[$f]}") | $(fmt "${FIRSTCPU[$x]}") | $(plus "${FIRSTCPU[$c]}" "${FIRSTCPU[$f]}") ms | ≤ floor + $FIRST_CPU_MARGIN ms | $(within "${FIRSTCPU[$c]}" "${FIRSTCPU[$f]}" "$FIRST_CPU_MARGIN") |
| … instructions to it, under callgrind (millions) | $(fmt "${INSTRUCTIONS[$c]}") | $(fmt "${INSTRUCTIONS[$f]}") | – | $(ratio "${INSTRUCTIONS[$c]}" "${INSTRUCTIONS[$f]}") | | |
| first frame, with a session bus (ms) | $(fmt "${BUS_FIRST[$c]}") | $(fmt "${BUS_FIRST[$f]}") | $(fmt "${BUS_FIRST[$x]}") | $(ratio "${BUS_FIRST[$c]}" "${BUS_FIRST[$f]}") | ≤ $BUS_FIRST_FRAME_TARGET × floor | $(check "$(ratio "${BUS_FIRST[$c]}" "${BUS_FIRST[$f]}")" "$BUS_FIRST_FRAME_TARGET" le) |
| … round by round, the middle half | | | | $(round_quartiles bus) | | |
| CPU time to the first frame, with a session bus (ms) | $(fmt "${BUS_FIRSTCPU[$c]}") | $(fmt "${BUS_FIRSTCPU[$f]}") | $(fmt "${BUS_FIRSTCPU[$x]}") | $(plus "${BUS_FIRSTCPU[$c]}" "${BUS_FIRSTCPU[$f]}") ms | ≤ floor + $BUS_FIRST_CPU_MARGIN ms | $(within "${BUS_FIRSTCPU[$c]}" "${BUS_FIRSTCPU[$f]}" "$BUS_FIRST_CPU_MARGIN") |
| first frame under twm, after the probe (ms) | $(fmt "${TWM_FIRST[$c]}") | $(fmt "${TWM_FIRST[$f]}") | $(fmt "${TWM_FIRST[$x]}") | $(ratio "${TWM_FIRST[$c]}" "${TWM_FIRST[$f]}") | | |
| … of which until MapNotify (ms) | $(fmt "${TWM_MAPPED[$c]}") | $(fmt "${TWM_MAPPED[$f]}") | $(fmt "${TWM_MAPPED[$x]}") | $(ratio "${TWM_MAPPED[$c]}" "${TWM_MAPPED[$f]}") | | |
EOF
}
if [ -n "$STARTUP_ONLY" ]; then
    echo "Start-ups alone: $STARTS interleaved starts of each program, $(nproc) processors"
    echo "| figure | CountDown | floor | xclock | CountDown ÷ floor | target | |"
    startup_rows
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
# its X server, and the server then preempts the program (findings below). Alone, each program's
# switches are its own.
task_switches() { # pid: a line per thread: tid, name, voluntary and involuntary switches
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s %s\n' "${task##*/}" "$(cat "$task/comm")" \
            "$(awk '$1 == "voluntary_ctxt_switches:" { print $2 }' "$task/status")" \
            "$(awk '$1 == "nonvoluntary_ctxt_switches:" { print $2 }' "$task/status")"
    done 2>/dev/null
}
for round in $(seq "$WAKE_ROUNDS"); do
    for program in "${PROGRAMS[@]}"; do
        start_alone "$program"
        task_switches "$pid" >"$WORK/tasks.before"
        from=$EPOCHREALTIME
        sleep "$WAKE_SECONDS"
        task_switches "$pid" >"$WORK/tasks.after"
        to=$EPOCHREALTIME
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        # The same keys as the watcher's report; a thread born meanwhile counts from its start.
        awk -v s="$(awk -v a="$from" -v b="$to" 'BEGIN { print b - a }')" '
            NR == FNR { voluntary[$1] = $3; involuntary[$1] = $4; next }
            { v = $3 - voluntary[$1]; i = $4 - involuntary[$1]; all += v + i; preempted += i; by[$2] += v + i }
            END { print "measure_s=" s; print "switches=" all; print "involuntary_switches=" preempted
                  for (name in by) print "thread_switches=" name " " by[name] }' \
            "$WORK/tasks.before" "$WORK/tasks.after" >"$WORK/wake.$program.$round"
    done
    echo "   round $round done"
done

echo "== Writing $DOC"
mkdir -p "$(dirname "$DOC")"
declare -A CPU WAKE HWM RSS PIXELS TICKS_IDLE TICKS_BUSY RANGE_IDLE RANGE_BUSY
declare -A CPU_TICK THREADS CALLS CALLS_BY INVOLUNTARY WATCHED WATCHED_INVOLUNTARY
for program in "${PROGRAMS[@]}"; do
    per_minute() { # key, load (or "wake" for the count alone): the figure scaled to one minute
        local files=("$WORK"/run."$program"."$2".*)
        [ "$2" = wake ] && files=("$WORK"/wake."$program".*)
        for f in "${files[@]}"; do
            awk -v v="$(value "$f" "$1")" -v s="$(value "$f" measure_s)" 'BEGIN { print v * 60 / s }'
        done | median
    }
    CPU[$program]=$(per_minute cpu_ms idle)
    WAKE[$program]=$(per_minute switches wake | awk '{ print $1 / 60 }')
    INVOLUNTARY[$program]=$(per_minute involuntary_switches wake | awk '{ print $1 / 60 }')
    WATCHED[$program]=$(per_minute switches idle | awk '{ print $1 / 60 }')
    WATCHED_INVOLUNTARY[$program]=$(per_minute involuntary_switches idle | awk '{ print $1 / 60 }')
    PIXELS[$program]=$(per_minute damage_px idle | awk '{ print $1 / 60 }')
    TICKS_IDLE[$program]=$(per_minute ticks idle)
    TICKS_BUSY[$program]=$(per_minute ticks busy)
    RANGE_IDLE[$program]=$(for f in "$WORK"/run."$program".idle.*; do value "$f" ticks; done | sort -n | sed -n '1p;$p' | paste -sd- -)
    RANGE_BUSY[$program]=$(for f in "$WORK"/run."$program".busy.*; do value "$f" ticks; done | sort -n | sed -n '1p;$p' | paste -sd- -)
    HWM[$program]=$(median_of run."$program".idle vmhwm_kb)
    RSS[$program]=$(median_of run."$program".idle vmrss_kb)
    CPU_TICK[$program]=$(awk -v c="${CPU[$program]}" -v t="${TICKS_IDLE[$program]}" 'BEGIN { if (t > 0) print c * 1000 / t; else print "nan" }')
    # Wake-ups per second of each thread, by name, the median over the counts alone.
    # shellcheck disable=SC2013 # the threads' names are words
    THREADS[$program]=$(for name in $(cat "$WORK"/wake."$program".* | sed -n 's/^thread_switches=\(.*\) [0-9]*$/\1/p' | sort -u); do
        per_second=$(for f in "$WORK"/wake."$program".*; do
            awk -v n="$name" -v s="$(value "$f" measure_s)" '$1 == "thread_switches=" n { print $2 / s }' "$f"
        done | median)
        printf '%s %s; ' "$name" "$(fmt "$per_second")"
    done | sed 's/; $//')
    # System calls while counting, per tick (per update for xclock), all threads: the total and
    # the calls by name, most frequent first.
    per_tick=$(awk -v n="${NOMINAL[$program]}" -v s="$STRACE_SECONDS" 'BEGIN { print s * n / 60 }')
    CALLS[$program]=$(awk -v t="$per_tick" '$NF == "total" { printf "%.1f", $4 / t }' "$WORK/strace.$program")
    CALLS_BY[$program]=$(awk -v t="$per_tick" '$1 ~ /^[0-9.]+$/ && $NF != "total" { printf "%s %.2f\n", $NF, $4 / t }' "$WORK/strace.$program" | sort -k2 -rn | awk '{ printf "%s%s %s", (NR > 1 ? ", " : ""), $1, $2 }')
done

# The physical limit: the area of each field whose text changes, at the rate it changes: the tenths
# at every tick, the seconds every ten ticks, and so on up to the days. Per second, with the
# fields' sizes (days first) and the share of the ticks that change each.
area() { echo $((${1%x*} * ${1#*x})); }
field_rate() { # field index: the pixels a second it repaints, to two decimals
    local shares=(864000 36000 600 10 1)
    awk -v a="$(area "${FIELD_SIZES[$1]}")" -v t="$TICKS_A_SECOND" -v s="${shares[$1]}" \
        'BEGIN { printf "%.2f", a * t / s }'
}
LIMIT=$(awk -v d="$(field_rate 0)" -v h="$(field_rate 1)" -v m="$(field_rate 2)" \
    -v s="$(field_rate 3)" -v t="$(field_rate 4)" 'BEGIN { printf "%.1f", d + h + m + s + t }')
FLOOR_LIMIT=$(($(area "${FIELD_SIZES[4]}") * TICKS_A_SECOND))


# Interval between successive ticks (tenths-field damage), every run of the countdown.
for load in idle busy; do
    for f in "$WORK"/ticks.countdown."$load".*; do
        awk 'NR > 1 { print $1 - prev } { prev = $1 }' "$f"
    done >"$WORK/intervals.$load"
done
interval_stats() { # file: median, 1st and 99th percentile, largest
    sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f ms median, %.1f–%.1f ms from 1st to 99th percentile, largest %.1f ms", v[int((NR + 1) / 2)], v[int(NR * 0.01) + 1], v[int(NR * 0.99)], v[NR] }'
}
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

# CPU and wake-ups per second while counting, the three programs side by side.
for program in "${PROGRAMS[@]}"; do
    echo "${LABEL[$program]} $(awk -v c="${CPU[$program]}" 'BEGIN { print c / 60 }') ${WAKE[$program]}"
done >"$WORK/cost.dat"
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
target = $(awk -v f="${CPU[floor]}" -v t="$CPU_TARGET" 'BEGIN { print t * f / 60 }')
plot "$WORK/cost.dat" using 0:2:xtic(1) with boxes lc rgb "#3465a4" notitle, \\
     "" using 0:2:(sprintf("%.2f", \$2)) with labels offset 0,0.8 notitle, \\
     target with lines dt 2 lc rgb "black" title "target for CountDown: $CPU_TARGET × floor"
set title "wake-ups per second, all threads"
plot "$WORK/cost.dat" using 0:3:xtic(1) with boxes lc rgb "#cc0000" notitle, \\
     "" using 0:3:(sprintf("%.1f", \$3)) with labels offset 0,0.8 notitle, \\
     $WAKE_TARGET with lines dt 2 lc rgb "black" title "target for CountDown: $WAKE_TARGET"
unset multiplot
EOF

callgrind_lines() { grep -a -A1 RESULT "$1" | grep -o '[0-9,]* instruction reads per iteration' | sed 's/ instruction reads per iteration//' | paste -sd' ' -; }
walltime() { grep -a -A1 "RESULT.*$2" "$1" | tail -n 1 | sed 's/^ *//'; }

c=countdown f=floor x=xclock
# scripts/bench_orca.sh writes the last section, counting with Orca running: kept as it is.
orca_section=$(sed -n '/^## Counting with Orca running/,$p' "$DOC" 2>/dev/null || true)
{
    cat <<EOF
# Benchmarks

Written by \`scripts/bench.sh\` from one run on $(date -u +%Y-%m-%d) ($(nproc) cores, $(uname -r)), each
program on Xvfb 1024×768 with openbox. Three programs side by side: **CountDown** (the installed
RelWithDebInfo build), the **floor** (\`bench/floor.cpp\`: a bare Qt Widgets window of the
countdown's client size in openbox's frame, counting one label of the tenths field's size every
$TICK_MS ms, the program's tick, with a \`PreciseTimer\`) and **xclock** (\`xclock -digital -update 1\`, a peer a user might pick instead).
Every figure is measured from outside the process: the X server's DAMAGE events on the window (by
\`bench/damagewatch.cpp\`) and the process's \`/proc\` files.

| figure | CountDown | floor | xclock | CountDown ÷ floor | target | |
| --- | ---: | ---: | ---: | ---: | --- | --- |
$(startup_rows)
| CPU time per minute of counting (ms) | $(fmt "${CPU[$c]}" 0) | $(fmt "${CPU[$f]}" 0) | $(fmt "${CPU[$x]}" 0) | $(ratio "${CPU[$c]}" "${CPU[$f]}") | ≤ $CPU_TARGET × floor | $(check "$(ratio "${CPU[$c]}" "${CPU[$f]}")" "$CPU_TARGET" le) |
| … per tick (µs; xclock: per update) | $(fmt "${CPU_TICK[$c]}" 0) | $(fmt "${CPU_TICK[$f]}" 0) | $(fmt "${CPU_TICK[$x]}" 0) | | | |
| wake-ups per second (context switches, all threads) | $(fmt "${WAKE[$c]}") | $(fmt "${WAKE[$f]}") | $(fmt "${WAKE[$x]}") | $(ratio "${WAKE[$c]}" "${WAKE[$f]}") | ≤ $WAKE_TARGET | $(check "${WAKE[$c]}" "$WAKE_TARGET" le) |
| … of which involuntary (the kernel preempted a thread) | $(fmt "${INVOLUNTARY[$c]}") | $(fmt "${INVOLUNTARY[$f]}") | $(fmt "${INVOLUNTARY[$x]}") | | | |
| … with the damage watcher on the same X server (the rounds) | $(fmt "${WATCHED[$c]}") | $(fmt "${WATCHED[$f]}") | $(fmt "${WATCHED[$x]}") | | | |
| … … of which involuntary | $(fmt "${WATCHED_INVOLUNTARY[$c]}") | $(fmt "${WATCHED_INVOLUNTARY[$f]}") | $(fmt "${WATCHED_INVOLUNTARY[$x]}") | | | |
| system calls per tick, all threads (xclock: per update) | ${CALLS[$c]} | ${CALLS[$f]} | ${CALLS[$x]} | $(ratio "${CALLS[$c]}" "${CALLS[$f]}") | ≤ $CALLS_TARGET | $(check "${CALLS[$c]}" "$CALLS_TARGET" le) |
| peak resident memory, VmHWM (KiB) | ${HWM[$c]} | ${HWM[$f]} | ${HWM[$x]} | $(ratio "${HWM[$c]}" "${HWM[$f]}") | ≤ $MEMORY_TARGET × floor | $(check "$(ratio "${HWM[$c]}" "${HWM[$f]}")" "$MEMORY_TARGET" le) |
| steady resident memory, VmRSS (KiB) | ${RSS[$c]} | ${RSS[$f]} | ${RSS[$x]} | $(ratio "${RSS[$c]}" "${RSS[$f]}") | ≤ $MEMORY_TARGET × floor | $(check "$(ratio "${RSS[$c]}" "${RSS[$f]}")" "$MEMORY_TARGET" le) |
| pixels repainted per second | $(fmt "${PIXELS[$c]}" 0) | $(fmt "${PIXELS[$f]}" 0) | $(fmt "${PIXELS[$x]}" 0) | | | |
| … ÷ the physical limit ($LIMIT px/s; floor: $FLOOR_LIMIT) | $(ratio "${PIXELS[$c]}" "$LIMIT") | $(ratio "${PIXELS[$f]}" "$FLOOR_LIMIT") | | | ≤ $PIXELS_TARGET | $(check "$(ratio "${PIXELS[$c]}" "$LIMIT")" "$PIXELS_TARGET" le) |
| ticks per 60 s, idle (median; lowest–highest run) | $(fmt "${TICKS_IDLE[$c]}" 0) (${RANGE_IDLE[$c]}) | $(fmt "${TICKS_IDLE[$f]}" 0) (${RANGE_IDLE[$f]}) | $(fmt "${TICKS_IDLE[$x]}" 0) (${RANGE_IDLE[$x]}) of 60 | | $TICKS_A_MINUTE ± 1 | $(awk -v a="${TICKS_IDLE[$c]}" -v n="$TICKS_A_MINUTE" 'BEGIN { print (a >= n - 1 && a <= n + 1) ? "met" : "**missed**" }') |
| ticks per 60 s, every core busy | $(fmt "${TICKS_BUSY[$c]}" 0) (${RANGE_BUSY[$c]}) | $(fmt "${TICKS_BUSY[$f]}" 0) (${RANGE_BUSY[$f]}) | $(fmt "${TICKS_BUSY[$x]}" 0) (${RANGE_BUSY[$x]}) of 60 | | ≥ $BUSY_TICKS_TARGET | $(check "${TICKS_BUSY[$c]}" "$BUSY_TICKS_TARGET" ge) |

![CPU time and wake-ups per second while counting](counting-cost.png)

Wake-ups per second of each thread (each program alone, medians):

| program | threads |
| --- | --- |
| CountDown | ${THREADS[$c]} |
| floor | ${THREADS[$f]} |
| xclock | ${THREADS[$x]} |

System calls per tick by call, all threads (\`strace -f -c\` attached for ${STRACE_SECONDS} s of counting;
xclock per update):

| program | calls |
| --- | --- |
| CountDown | ${CALLS_BY[$c]} |
| floor | ${CALLS_BY[$f]} |
| xclock | ${CALLS_BY[$x]} |

## How each figure is measured

- **First frame**: \`damagewatch\` selects SubstructureNotify on the root window, takes the time and
  execs the program; it follows each new top-level window by PropertyNotify until one carries the
  program's name, creates a DAMAGE object on it (and its child windows: xclock draws into one) and
  stops at the first damage after the window's MapNotify (whose time is the row below it). $STARTS starts of each program on one X
  server, the three programs taking turns in rotating order; the median. "Round by round" is the
  middle half of CountDown's first frame over the floor's in the same round: how far one start of
  each moves the ratio. The CPU time to the first frame (the process's CPU clock, every thread)
  shows how much of it is the program's own work; the instructions to it, which callgrind counts
  the same on a busy machine as on a quiet one, are those of one start of each under callgrind,
  up to Qt's first flush of the window's painting to the X server.
  The Xvfb sessions have no session bus, and each program starts with
  \`DBUS_SESSION_BUS_ADDRESS=disabled:\`, which CountDown sets itself where none is named (a bare
  Qt program would have libdbus launch one for the display); the rows "with a session bus" repeat
  the $STARTS starts of each with \`DBUS_SESSION_BUS_ADDRESS\` naming a running \`dbus-daemon\`, as
  in a desktop session.
- **CPU, memory, repainted pixels, ticks**: each program on its own X server, all three at
  once; $ROUNDS rounds, each an idle and a busy measurement of ${SECONDS_PER_RUN} s starting ${SETTLE} s
  after the first frame; medians over the rounds. CPU time is the process's CPU clock
  (\`clock_getcpuclockid\`: every thread, in nanoseconds); VmHWM and VmRSS come from \`/proc/PID/status\` at the end
  of the idle window. Repainted pixels are the areas of the damage rectangles
  (\`DamageReportRawRectangles\`) over the window, per second, idle.
- **Wake-ups**: after the rounds, each program alone on its own X server with nothing watching
  it, ${WAKE_ROUNDS} times for ${WAKE_SECONDS} s, ${SETTLE} s after its window appears; the median.
  A wake-up is a context switch: \`voluntary_ctxt_switches\` + \`nonvoluntary_ctxt_switches\`
  summed over \`/proc/PID/task/*/status\`, per second. The same count during the rounds, with the
  damage watcher woken by every tick on the same X server, is the row below it: the watcher shares
  the program's processor and changes how the kernel shares it out (see the findings).
- **System calls**: after the rounds, each program again on its own X server, \`strace -f -c\`
  attached to all its threads for ${STRACE_SECONDS} s, ${SETTLE} s after its window appears; the calls
  divided by the ticks that fall in that time (xclock: its updates).
- **Physical limit** of repainted pixels: every field repainted whole each time its text changes,
  with field sizes in pixels at 15 twips a pixel: tenths ${FIELD_SIZES[4]/x/ × } at every tick
  ($(field_rate 4) px/s), seconds ${FIELD_SIZES[3]/x/ × } every tenth tick ($(field_rate 3)), minutes
  ${FIELD_SIZES[2]/x/ × } every 600th ($(field_rate 2)), hours ${FIELD_SIZES[1]/x/ × } every 36,000th
  ($(field_rate 1)) and days ${FIELD_SIZES[0]/x/ × } every 864,000th ($(field_rate 0)): $LIMIT px/s. The
  floor's limit is its one label, ${FIELD_SIZES[4]/x/ × } at every tick.
- **Ticks** are counted from outside: every tick changes the tenths field, so a burst of damage on
  its rectangle (${TENTHS_FIELD}: x, y, width and height; a gap of more than 30 ms starts a new burst) is one tick; for
  xclock every burst of damage on its window is one (1 Hz) update. "Busy" runs \`stress-ng --cpu
  $(nproc)\` (one busy loop per core, not niced: the same priority as the programs, the X servers and
  the window manager).

## Tick intervals

![Tick intervals](tick-intervals.png)

CountDown, every run: idle $(interval_stats "$WORK/intervals.idle"); busy $(interval_stats "$WORK/intervals.busy").
The intervals are seen by the watcher, so they include the X server's and the watcher's own
scheduling; the timer itself keeps its pace (Qt's PreciseTimer schedules each tick from the last
one's due time, not from when it ran).

## In-process: one tick

QtTest \`QBENCHMARK\`s under \`tests/bench/\` (CTest runs them with \`-iterations 50\`, label \`bench\`):

| benchmark | wall time per iteration |
| --- | --- |
| \`countdown::decrementa\`, trivial fields, tenths only | $(walltime "$WORK/clock.txt" '"tenths only"') |
| \`countdown::decrementa\`, trivial fields, borrow into days | $(walltime "$WORK/clock.txt" '"borrow into days"') |
| FrmRovescia's tick (\`MMTimer1_Timer\`, five label texts) | $(walltime "$WORK/window.txt" 'tick()') |
| FrmRovescia's tick and the repaint it asks for (offscreen) | $(walltime "$WORK/window.txt" 'tickAndRepaint()') |

Instruction reads per tick under callgrind (\`bench_clock -callgrind\`, rows "tenths only" and
"borrow into days"; \`bench_frmrovescia -callgrind tick\`), two runs:

| run | decrementa (tenths only, borrow into days) | FrmRovescia tick |
| --- | --- | --- |
| 1 | $(callgrind_lines "$WORK/callgrind.1.txt") | $(callgrind_lines "$WORK/callgrind-window.1.txt") |
| 2 | $(callgrind_lines "$WORK/callgrind.2.txt") | $(callgrind_lines "$WORK/callgrind-window.2.txt") |

## Damage rectangles

The rectangles CountDown's window put on screen most often in the last idle run (size+x+y, count):

\`\`\`
$(grep '^rect=' "$WORK/run.countdown.idle.$ROUNDS" | sed 's/^rect=//')
\`\`\`

EOF
    cat "$ROOT/bench/findings.md"
    [ -z "$orca_section" ] || printf '\n%s\n' "$orca_section"
} >"$DOC"
echo "Wrote $DOC and $PLOT"
