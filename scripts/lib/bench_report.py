#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The figures of scripts/bench.sh, worked out from what it measured, and the page it writes.

Usage: bench_report.py startup WORK   prints the start-ups' rows of the table of figures
       bench_report.py page WORK DOC  writes DOC, and the plots' data into WORK for gnuplot
       bench_report.py median         prints the median of the numbers, one a line, on stdin

WORK is the benchmark's work folder: `settings` (NAME=value lines: the run's lengths, the targets
of scripts/lib/benchmarks.sh and the design's figures) beside the raw files the measurements left
there, each named PREFIX.PROGRAM[.N] as below. Medians and quantiles are those of the statistics
module; the quantiles by its "inclusive" method, the runs being all there is."""

import collections
import datetime
import os
import re
import statistics
import sys

PROGRAMS = ("countdown", "floor", "xclock")
LABEL = {"countdown": "CountDown", "floor": "floor", "xclock": "xclock"}
# The share of the ticks at which each field's text changes, days first.
FIELD_SHARES = (864000, 36000, 600, 10, 1)
FIELD_NAMES = ("days", "hours", "minutes", "seconds", "tenths")


# --- Arithmetic --------------------------------------------------------------------------------

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def quantiles(values, n):
    """The n-quantiles' cut points of values, sorted; None where there are none."""
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    if len(values) == 1:
        return values * (n - 1)
    return statistics.quantiles(values, n=n, method="inclusive")


def middle_half(values):
    """The first and the third quartile, "a–b", two decimals."""
    cuts = quantiles(values, 4)
    return "–" if cuts is None else f"{cuts[0]:.2f}–{cuts[2]:.2f}"


def intervals(times):
    return [b - a for a, b in zip(times, times[1:])]


def fmt(value, decimals=1):
    return "–" if value is None else f"{value:.{decimals}f}"


def ratio(a, b):
    """a ÷ b, to the two decimals shown; None where either is missing or b is 0."""
    return None if a is None or not b else round(a / b, 2)


def check(value, limit, at_most=True):
    if value is None:
        return "–"
    return "met" if (value <= limit if at_most else value >= limit) else "**missed**"


def plus(a, b):
    """a - b, signed, one decimal."""
    return "–" if a is None or b is None else f"{a - b:+.1f}"


def scaled(value, seconds, to=1):
    """value counted over seconds, per `to` seconds."""
    return None if value is None or not seconds else value * to / seconds


# --- The raw files -----------------------------------------------------------------------------

def read_settings(work):
    with open(os.path.join(work, "settings"), encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def report(path):
    """damagewatch's report, key=value lines: the first value of each key, and every value of the
    keys that repeat (thread_switches, rect)."""
    first, every = {}, {}
    for line in lines(path):
        key, sep, value = line.partition("=")
        if sep:
            first.setdefault(key, value)
            every.setdefault(key, []).append(value)
    return first, every


def number(first, key):
    try:
        return float(first[key])
    except (KeyError, ValueError):
        return None


def runs(work, prefix):
    """The reports of files WORK/PREFIX.N, in the order of N."""
    pattern = re.compile(re.escape(prefix) + r"\.(\d+)$")
    found = sorted((int(m.group(1)), name) for name in os.listdir(work)
                   if (m := pattern.match(name)))
    return [report(os.path.join(work, name))[0] for _, name in found]


def thread_snapshot(path):
    """A snapshot of bench.sh's: the time, then per thread tid, voluntary and involuntary
    switches and the thread's name."""
    rows = lines(path)
    if not rows:
        return None, {}
    threads = {}
    for row in rows[1:]:
        tid, voluntary, involuntary, name = row.split(None, 3)
        threads[tid] = (name, int(voluntary), int(involuntary))
    return float(rows[0]), threads


def wake_count(work, program, round_):
    """The switches of the program alone over one round: seconds, all, involuntary, and by
    thread name. A thread born meanwhile counts from its start."""
    base = os.path.join(work, f"tasks.{program}.{round_}")
    start, before = thread_snapshot(base + ".before")
    end, after = thread_snapshot(base + ".after")
    if start is None or end is None or end <= start:
        return None
    every = involuntary = 0
    by_name = {}
    for tid, (name, v, i) in after.items():
        _, v0, i0 = before.get(tid, (name, 0, 0))
        every += v - v0 + i - i0
        involuntary += i - i0
        by_name[name] = by_name.get(name, 0) + v - v0 + i - i0
    return end - start, every, involuntary, by_name


def strace_calls(path):
    """strace -c's table: the calls by name, and the total."""
    by_name, total = [], None
    for row in lines(path):
        fields = row.split()
        if len(fields) >= 5 and re.fullmatch(r"[0-9.]+", fields[0]):
            if fields[-1] == "total":
                total = int(fields[3])
            else:
                by_name.append((fields[-1], int(fields[3])))
    return by_name, total


def callgrind_total(path):
    """The instructions of a callgrind dump, in millions."""
    for row in lines(path):
        if row.startswith("summary: "):
            return int(row.split()[1]) / 1e6
    return None


def qtest_results(path, marker):
    """The lines after QtTest's RESULT lines that name marker."""
    rows = lines(path)
    return [rows[i + 1].strip() for i, row in enumerate(rows[:-1])
            if "RESULT" in row and marker in row]


def instructions_per_tick(path):
    found = (re.search(r"([0-9,]+) instruction reads per iteration", row)
             for row in qtest_results(path, ""))
    return " ".join(m.group(1) for m in found if m)


# --- The figures -------------------------------------------------------------------------------

class Figures:
    """The figures of one run, by name and then by program, from its work folder."""

    def __init__(self, work):
        self.work = work
        self.s = read_settings(work)
        self.by = collections.defaultdict(dict)

    def setting(self, name, kind=int):
        return kind(self.s[name])

    def startup(self):
        """Of the start-ups, without and with a session bus, the medians by program."""
        for p in PROGRAMS:
            for prefix in ("start", "bus", "twm"):
                reports = runs(self.work, f"{prefix}.{p}")
                for key in ("first_frame_ms", "map_ms", "first_frame_cpu_ms"):
                    self.by[f"{prefix}.{key}"][p] = median(number(r, key) for r in reports)
            self.by["instructions"][p] = callgrind_total(
                os.path.join(self.work, f"callgrind-start.{p}.1"))

    def counting(self):
        """The rounds' medians, the counts alone and the system calls, by program."""
        by = self.by
        for p in PROGRAMS:
            idle, busy = runs(self.work, f"run.{p}.idle"), runs(self.work, f"run.{p}.busy")

            def per_second(reports, key, to=1):
                return median(scaled(number(r, key), number(r, "measure_s"), to)
                              for r in reports)

            by["cpu"][p] = per_second(idle, "cpu_ms", 60)
            by["watched"][p] = per_second(idle, "switches")
            by["watched_involuntary"][p] = per_second(idle, "involuntary_switches")
            by["pixels"][p] = per_second(idle, "damage_px")
            for load, reports in (("idle", idle), ("busy", busy)):
                by[f"ticks.{load}"][p] = per_second(reports, "ticks", 60)
                by[f"range.{load}"][p] = lowest_highest(number(r, "ticks") for r in reports)
            by["hwm"][p] = median(number(r, "vmhwm_kb") for r in idle)
            by["rss"][p] = median(number(r, "vmrss_kb") for r in idle)
            ticks = by["ticks.idle"][p]
            by["cpu_tick"][p] = None if by["cpu"][p] is None or not ticks else (
                by["cpu"][p] * 1000 / ticks)

            alone = [count for n in range(self.setting("WAKE_ROUNDS"))
                     if (count := wake_count(self.work, p, n + 1))]
            by["wake"][p] = median(every / s for s, every, _, _ in alone)
            by["involuntary"][p] = median(i / s for s, _, i, _ in alone)
            names = sorted({name for *_, threads in alone for name in threads})
            by["threads"][p] = "; ".join(
                f"{name} {fmt(median(t[name] / s for s, _, _, t in alone if name in t))}"
                for name in names)

            # Per tick (per update for xclock), all threads, most frequent first.
            ticks = self.setting("STRACE_SECONDS") * self.setting(f"NOMINAL_{p}") / 60
            calls, total = strace_calls(os.path.join(self.work, f"strace.{p}"))
            by["calls"][p] = None if total is None else total / ticks
            calls.sort(key=lambda call: (-call[1], call[0]))
            by["calls_by"][p] = ", ".join(f"{name} {n / ticks:.2f}" for name, n in calls)

    def field_rates(self):
        """The pixels a second each field repaints when it is repainted whole as its text
        changes, days first."""
        ticks = self.setting("TICKS_A_SECOND")
        return [area(size) * ticks / share
                for size, share in zip(self.s["FIELD_SIZES"].split(), FIELD_SHARES)]

    def tick_intervals(self, load):
        """Between successive ticks of the countdown, every run, in the order of the runs."""
        found = sorted(name for name in os.listdir(self.work)
                       if name.startswith(f"ticks.countdown.{load}."))
        every = []
        for name in found:
            times = [float(row.split()[0]) for row in lines(os.path.join(self.work, name))
                     if row.strip()]
            every.extend(intervals(times))
        return every

    # The rows of the table of figures.

    def against_floor(self, title, name, target=None, decimals=1):
        """Figure name, CountDown's over the floor's, and where a target is named, that ratio
        held against it."""
        figures = self.by[name]
        r = ratio(figures["countdown"], figures["floor"])
        verdict = [] if target is None else [f"≤ {self.s[target]} × floor",
                                             check(r, float(self.s[target]))]
        return row(title, figures, fmt(r, 2), *verdict, decimals=decimals)

    def at_most(self, title, name, target):
        """Figure name, CountDown's held against target."""
        figures = self.by[name]
        return row(title, figures, fmt(ratio(figures["countdown"], figures["floor"]), 2),
                   f"≤ {self.s[target]}", check(figures["countdown"], float(self.s[target])))

    def cpu_to_first_frame(self, title, prefix, margin):
        cpu = self.by[f"{prefix}.first_frame_cpu_ms"]
        c, f = cpu["countdown"], cpu["floor"]
        return row(title, cpu, f"{plus(c, f)} ms", f"≤ floor + {self.s[margin]} ms",
                   check(None if c is None or f is None else c - f, float(self.s[margin])))

    def round_by_round(self, prefix):
        """The middle half of CountDown's first frame over the floor's in the same round."""
        pairs = zip(runs(self.work, f"{prefix}.countdown"), runs(self.work, f"{prefix}.floor"))
        ratios = [(number(c, "first_frame_ms") or 0) / b for c, f in pairs
                  if (b := number(f, "first_frame_ms"))]
        return table_row(["… round by round, the middle half", "", "", "",
                          middle_half(ratios), "", ""])

    def startup_rows(self):
        return "\n".join([
            self.against_floor("first frame after exec (ms)", "start.first_frame_ms",
                               "FIRST_FRAME_TARGET"),
            self.round_by_round("start"),
            self.against_floor("… of which until MapNotify (ms)", "start.map_ms"),
            self.cpu_to_first_frame("CPU time to the first frame (ms)", "start",
                                    "FIRST_CPU_MARGIN"),
            self.against_floor("… instructions to it, under callgrind (millions)",
                               "instructions"),
            self.against_floor("first frame, with a session bus (ms)", "bus.first_frame_ms",
                               "BUS_FIRST_FRAME_TARGET"),
            self.round_by_round("bus"),
            self.cpu_to_first_frame("CPU time to the first frame, with a session bus (ms)",
                                    "bus", "BUS_FIRST_CPU_MARGIN"),
            self.against_floor("first frame under twm, after the probe (ms)",
                               "twm.first_frame_ms"),
            self.against_floor("… of which until MapNotify (ms)", "twm.map_ms"),
        ])

    def counting_rows(self):
        by, s = self.by, self.s
        countdown = {name: figures.get("countdown") for name, figures in by.items()}
        limit = sum(self.field_rates())
        floor_limit = area(s["FIELD_SIZES"].split()[-1]) * self.setting("TICKS_A_SECOND")
        minute = self.setting("TICKS_A_MINUTE")
        busy = self.setting("BUSY_TICKS_TARGET")

        def ticks(title, load, target, verdict):
            cells = [f"{fmt(by[f'ticks.{load}'][p], 0)} ({by[f'range.{load}'][p]})"
                     for p in PROGRAMS]
            return table_row([title] + cells[:2] + [cells[2] + " of 60", "", target, verdict])

        return "\n".join([
            self.against_floor("CPU time per minute of counting (ms)", "cpu", "CPU_TARGET", 0),
            row("… per tick (µs; xclock: per update)", by["cpu_tick"], decimals=0),
            self.at_most("wake-ups per second (context switches, all threads)", "wake",
                         "WAKE_TARGET"),
            row("… of which involuntary (the kernel preempted a thread)", by["involuntary"]),
            row("… with the damage watcher on the same X server (the rounds)", by["watched"]),
            row("… … of which involuntary", by["watched_involuntary"]),
            self.at_most("system calls per tick, all threads (xclock: per update)", "calls",
                         "CALLS_TARGET"),
            self.against_floor("peak resident memory, VmHWM (KiB)", "hwm", "MEMORY_TARGET", 0),
            self.against_floor("steady resident memory, VmRSS (KiB)", "rss", "MEMORY_TARGET", 0),
            row("pixels repainted per second", by["pixels"], decimals=0),
            table_row([
                f"… ÷ the physical limit ({limit:.1f} px/s; floor: {floor_limit})",
                fmt(ratio(countdown["pixels"], limit), 2),
                fmt(ratio(by["pixels"]["floor"], floor_limit), 2), "", "",
                f"≤ {s['PIXELS_TARGET']}",
                check(ratio(countdown["pixels"], limit), float(s["PIXELS_TARGET"]))]),
            ticks("ticks per 60 s, idle (median; lowest–highest run)", "idle", f"{minute} ± 1",
                  check(None if countdown["ticks.idle"] is None
                        else abs(countdown["ticks.idle"] - minute), 1)),
            ticks("ticks per 60 s, every core busy", "busy", f"≥ {busy}",
                  check(countdown["ticks.busy"], busy, at_most=False)),
        ])


def table_row(cells):
    """A row of a Markdown table; an empty cell is "| |"."""
    return "|" + "".join(f" {cell} |" if cell else " |" for cell in cells)


def row(title, by_program, *rest, decimals=1):
    """A row of the table of figures: the three programs' figures, then the rest."""
    return table_row([title] + [fmt(by_program[p], decimals) for p in PROGRAMS] + list(rest)
                     + [""] * (3 - len(rest)))


def lowest_highest(values):
    values = [v for v in values if v is not None]
    return f"{min(values):.0f}-{max(values):.0f}" if values else "–"


def area(size):
    width, height = size.split("x")
    return int(width) * int(height)


def interval_summary(values):
    if not values:
        return "no ticks"
    cuts = quantiles(values, 100)
    return (f"{statistics.median(values):.1f} ms median, {cuts[0]:.1f}–{cuts[98]:.1f} ms from "
            f"1st to 99th percentile, largest {max(values):.1f} ms")


# --- The page ----------------------------------------------------------------------------------

HEADER = "| figure | CountDown | floor | xclock | CountDown ÷ floor | target | |"

PAGE = """\
# Benchmarks

Written by `scripts/bench.sh` from one run on {date} ({cores} cores, {kernel}), each
program on Xvfb 1024×768 with openbox. Three programs side by side: **CountDown** (the installed
RelWithDebInfo build), the **floor** (`bench/floor.cpp`: a bare Qt Widgets window of the
countdown's client size in openbox's frame, counting one label of the tenths field's size every
{TICK_MS} ms, the program's tick, with a `PreciseTimer`) and **xclock**
(`xclock -digital -update 1`, a peer a user might pick instead).
Every figure is measured from outside the process: the X server's DAMAGE events on the window (by
`bench/damagewatch.cpp`) and the process's `/proc` files.

{header}
| --- | ---: | ---: | ---: | ---: | --- | --- |
{rows}

![CPU time and wake-ups per second while counting](counting-cost.png)

Wake-ups per second of each thread (each program alone, medians):

| program | threads |
| --- | --- |
{threads}

System calls per tick by call, all threads (`strace -f -c` attached for {STRACE_SECONDS} s of
counting; xclock per update):

| program | calls |
| --- | --- |
{calls}

## How each figure is measured

- **First frame**: `damagewatch` selects SubstructureNotify on the root window, takes the time and
  execs the program; it follows each new top-level window by PropertyNotify until one carries the
  program's name, creates a DAMAGE object on it (and its child windows: xclock draws into one) and
  stops at the first damage after the window's MapNotify (whose time is the row below it).
  {STARTS} starts of each program on one X server, the three programs taking turns in rotating
  order; the median. "Round by round" is the middle half of CountDown's first frame over the
  floor's in the same round: how far one start of each moves the ratio. The CPU time to the first
  frame (the process's CPU clock, every thread) shows how much of it is the program's own work;
  the instructions to it, which callgrind counts the same on a busy machine as on a quiet one, are
  those of one start of each under callgrind, up to Qt's first flush of the window's painting to
  the X server.
  The Xvfb sessions have no session bus, and each program starts with
  `DBUS_SESSION_BUS_ADDRESS=disabled:`, which CountDown sets itself where none is named (a bare
  Qt program would have libdbus launch one for the display); the rows "with a session bus" repeat
  the {STARTS} starts of each with `DBUS_SESSION_BUS_ADDRESS` naming a running `dbus-daemon`, as
  in a desktop session.
- **CPU, memory, repainted pixels, ticks**: each program on its own X server, all three at
  once; {ROUNDS} rounds, each an idle and a busy measurement of {SECONDS_PER_RUN} s starting
  {SETTLE} s after the first frame; medians over the rounds. CPU time is the process's CPU clock
  (`clock_getcpuclockid`: every thread, in nanoseconds); VmHWM and VmRSS come from
  `/proc/PID/status` at the end of the idle window. Repainted pixels are the areas of the damage
  rectangles (`DamageReportRawRectangles`) over the window, per second, idle.
- **Wake-ups**: after the rounds, each program alone on its own X server with nothing watching
  it, {WAKE_ROUNDS} times for {WAKE_SECONDS} s, {SETTLE} s after its window appears; the median.
  A wake-up is a context switch: `voluntary_ctxt_switches` + `nonvoluntary_ctxt_switches`
  summed over `/proc/PID/task/*/status`, per second. The same count during the rounds, with the
  damage watcher woken by every tick on the same X server, is the row below it: the watcher shares
  the program's processor and changes how the kernel shares it out (see the
  [findings](benchmark-findings.md)).
- **System calls**: after the rounds, each program again on its own X server, `strace -f -c`
  attached to all its threads for {STRACE_SECONDS} s, {SETTLE} s after its window appears; the calls
  divided by the ticks that fall in that time (xclock: its updates).
- **Physical limit** of repainted pixels: every field repainted whole each time its text changes,
  with field sizes in pixels at 15 twips a pixel: tenths {size_tenths} at every tick
  ({rate_tenths} px/s), seconds {size_seconds} every tenth tick ({rate_seconds}), minutes
  {size_minutes} every 600th ({rate_minutes}), hours {size_hours} every 36,000th
  ({rate_hours}) and days {size_days} every 864,000th ({rate_days}): {limit} px/s. The
  floor's limit is its one label, {size_tenths} at every tick.
- **Ticks** are counted from outside: every tick changes the tenths field, so a burst of damage on
  its rectangle ({TENTHS_FIELD}: x, y, width and height; a gap of more than 30 ms starts a new
  burst) is one tick; for xclock every burst of damage on its window is one (1 Hz) update. "Busy"
  runs `stress-ng --cpu {PROCESSORS}` (one busy loop per core, not niced: the same priority as the
  programs, the X servers and the window manager).

## Tick intervals

![Tick intervals](tick-intervals.png)

CountDown, every run: idle {intervals_idle}; busy {intervals_busy}.
The intervals are seen by the watcher, so they include the X server's and the watcher's own
scheduling; the timer itself keeps its pace (Qt's PreciseTimer schedules each tick from the last
one's due time, not from when it ran).

## In-process: one tick

QtTest `QBENCHMARK`s under `tests/bench/` (CTest runs them with `-iterations 50`, label `bench`):

| benchmark | wall time per iteration |
| --- | --- |
| `countdown::decrementa`, trivial fields, tenths only | {wall_tenths} |
| `countdown::decrementa`, trivial fields, borrow into days | {wall_borrow} |
| FrmRovescia's tick (`MMTimer1_Timer`, five label texts) | {wall_tick} |
| FrmRovescia's tick and the repaint it asks for (offscreen) | {wall_repaint} |

Instruction reads per tick under callgrind (`bench_clock -callgrind`, rows "tenths only" and
"borrow into days"; `bench_frmrovescia -callgrind tick`), two runs:

| run | decrementa (tenths only, borrow into days) | FrmRovescia tick |
| --- | --- | --- |
{callgrind}

## Damage rectangles

The rectangles CountDown's window put on screen most often in the last idle run (size+x+y, count):

```
{rectangles}
```

## Where the time and the memory go

[The findings](benchmark-findings.md) say what the figures come from: the experiments behind
each change that moved them, and those that did not.
"""


def write_page(work, doc):
    f = Figures(work)
    f.startup()
    f.counting()
    t = f.s
    for load in ("idle", "busy"):
        with open(os.path.join(work, f"intervals.{load}"), "w", encoding="utf-8") as out:
            out.writelines(f"{v:.6g}\n" for v in f.tick_intervals(load))
    # CPU time and wake-ups per second while counting, for the plot of the cost of counting.
    with open(os.path.join(work, "cost.dat"), "w", encoding="utf-8") as out:
        out.writelines(f"{LABEL[p]} {scaled(f.by['cpu'][p], 60) or 0:.6g} "
                       f"{f.by['wake'][p] or 0:.6g}\n"
                       for p in PROGRAMS)

    sizes = dict(zip(FIELD_NAMES, (s.replace("x", " × ") for s in t["FIELD_SIZES"].split())))
    rates = dict(zip(FIELD_NAMES, (f"{r:.2f}" for r in f.field_rates())))
    clock, window = os.path.join(work, "clock.txt"), os.path.join(work, "window.txt")

    def wall(path, marker):
        found = qtest_results(path, marker)
        return found[-1] if found else "–"

    last_idle = os.path.join(work, f"run.countdown.idle.{t['ROUNDS']}")
    text = PAGE.format(
        **t, date=datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d"),
        cores=t["PROCESSORS"], kernel=os.uname().release, header=HEADER,
        rows=f.startup_rows() + "\n" + f.counting_rows(),
        threads="\n".join(f"| {LABEL[p]} | {f.by['threads'][p]} |" for p in PROGRAMS),
        calls="\n".join(f"| {LABEL[p]} | {f.by['calls_by'][p]} |" for p in PROGRAMS),
        **{f"size_{n}": v for n, v in sizes.items()}, **{f"rate_{n}": v for n, v in rates.items()},
        limit=f"{sum(f.field_rates()):.1f}",
        intervals_idle=interval_summary(f.tick_intervals("idle")),
        intervals_busy=interval_summary(f.tick_intervals("busy")),
        wall_tenths=wall(clock, '"tenths only"'), wall_borrow=wall(clock, '"borrow into days"'),
        wall_tick=wall(window, "tick():"), wall_repaint=wall(window, "tickAndRepaint():"),
        callgrind="\n".join(
            f"| {n} | {instructions_per_tick(os.path.join(work, f'callgrind.{n}.txt'))} | "
            f"{instructions_per_tick(os.path.join(work, f'callgrind-window.{n}.txt'))} |"
            for n in (1, 2)),
        rectangles="\n".join(report(last_idle)[1].get("rect", [])))
    # scripts/bench_orca.sh's figures, the last section, written by hand: kept as they are.
    kept = re.search(r"^## Counting with Orca running.*", "\n".join(lines(doc)), re.M | re.S)
    if kept:
        text += "\n" + kept.group(0) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(doc)), exist_ok=True)
    with open(doc, "w", encoding="utf-8") as out:
        out.write(text)


def print_startup(work):
    f = Figures(work)
    f.startup()
    print(f"Start-ups alone: {f.s['STARTS']} interleaved starts of each program, "
          f"{f.s['PROCESSORS']} processors")
    print(HEADER)
    print(f.startup_rows())


def main(argv):
    if len(argv) == 3 and argv[1] == "startup":
        print_startup(argv[2])
    elif len(argv) == 2 and argv[1] == "median":
        print(fmt(median([float(line) for line in sys.stdin if line.strip()])))
    elif len(argv) == 4 and argv[1] == "page":
        write_page(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
