#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/lib/bench_report.py's arithmetic and page, on measurements made up here whose figures
are worked out by hand. Usage: tst_bench_report.py SOURCE_DIR."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(__file__, "../../.."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "lib"))
sys.dont_write_bytecode = True  # nothing written into the source tree
import bench_report  # noqa: E402

SETTINGS = """STARTS=4
ROUNDS=2
SECONDS_PER_RUN=60
SETTLE=2
STRACE_SECONDS=20
WAKE_ROUNDS=2
WAKE_SECONDS=20
TICK_MS=100
TENTHS_FIELD=374,71,25,33
TICKS_A_SECOND=10
TICKS_A_MINUTE=600
WAKE_TARGET=11
CALLS_TARGET=4
CPU_TARGET=0.60
MEMORY_TARGET=1.05
PIXELS_TARGET=1.00
BUSY_TICKS_TARGET=597
FIRST_FRAME_TARGET=1.10
FIRST_CPU_MARGIN=5
BUS_FIRST_FRAME_TARGET=1.15
BUS_FIRST_CPU_MARGIN=6
FIELD_SIZES=81x41 57x41 57x41 57x41 25x33
PROCESSORS=3
NOMINAL_countdown=600
NOMINAL_floor=600
NOMINAL_xclock=60
"""

# First frame, map and CPU time to it in ms, start by start; the floor's first frame 40 ms every
# time, so that the rounds' ratios are 1.4, 2.2, 1.0 and 1.8.
STARTS = {
    "countdown": [(56, 30, 41), (88, 29, 40), (40, 31, 39), (72, 35, 42)],
    "floor": [(40, 25, 35), (40, 24, 34), (40, 26, 36), (40, 25, 35)],
    "xclock": [(60, 59, 20), (62, 61, 21), (61, 60, 20), (63, 62, 22)],
}


class Arithmetic(unittest.TestCase):
    def test_median(self):
        for values, expected in [([5, 1, 3], 3), ([4, 1, 3, 2], 2.5), ([7], 7),
                                 ([None, 2, None, 6], 4), ([], None), ([None], None)]:
            with self.subTest(values=values):
                self.assertEqual(bench_report.median(values), expected)

    def test_middle_half(self):
        # The quartiles of all there is: the values a quarter and three quarters of the way
        # from the lowest to the highest, between two values in proportion.
        for values, expected in [(range(1, 10), "3.00–7.00"), ([4, 1, 3, 2], "1.75–3.25"),
                                 (range(41, 0, -1), "11.00–31.00"), ([1.5], "1.50–1.50"),
                                 ([], "–")]:
            with self.subTest(values=values):
                self.assertEqual(bench_report.middle_half(list(values)), expected)

    def test_intervals(self):
        every = bench_report.intervals([0, 100, 199, 301, 400, 500])
        self.assertEqual(every, [100, 99, 102, 99, 100])
        self.assertEqual(bench_report.interval_summary(every),
                         "100.0 ms median, 99.0–101.9 ms from 1st to 99th percentile, "
                         "largest 102.0 ms")

    def test_ratios_and_checks(self):
        for a, b, limit, expected in [(1.1, 1.0, 1.10, "met"), (1.104, 1.0, 1.10, "met"),
                                      (1.106, 1.0, 1.10, "**missed**"), (None, 1.0, 1.1, "–"),
                                      (1.0, 0, 1.1, "–")]:
            with self.subTest(a=a, b=b):
                self.assertEqual(bench_report.check(bench_report.ratio(a, b), limit), expected)
        self.assertEqual(bench_report.plus(45.6, 41.7), "+3.9")
        self.assertEqual(bench_report.plus(40, 41.5), "-1.5")


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def startups(work):
    write(work, "settings", SETTINGS)
    for program, runs in STARTS.items():
        for n, (first, mapped, cpu) in enumerate(runs, 1):
            for prefix, more in (("start", 0), ("bus", 10), ("twm", 20)):
                write(work, f"{prefix}.{program}.{n}",
                      f"first_frame_ms={first + more}\nmap_ms={mapped}\n"
                      f"first_frame_cpu_ms={cpu}\n")
    write(work, "callgrind-start.countdown.1", "events: Ir\nsummary: 88000000\ntotals: 88000000\n")
    write(work, "callgrind-start.floor.1", "events: Ir\nsummary: 80000000\n")


def counting(work):
    # Per minute: CountDown 150 and 170 ms of CPU time, the floor 300 both times.
    for program, cpu, ticks, px in (("countdown", (150, 170), (601, 599), 10000),
                                    ("floor", (300, 300), (600, 600), 8250),
                                    ("xclock", (12, 12), (60, 60), 1700)):
        for load in ("idle", "busy"):
            for n in (1, 2):
                write(work, f"run.{program}.{load}.{n}",
                      f"measure_s=60.0\ncpu_ms={cpu[n - 1]}\nswitches={600 * n}\n"
                      f"involuntary_switches=60\nvmhwm_kb={30000 + 2 * n}\nvmrss_kb=29000\n"
                      f"damage_px={px * 60}\nticks={ticks[n - 1] - (load == 'busy')}\n"
                      f"rect=25x32+374+71 count=600\nrect=55x39+296+64 count={60 * n}\n")
                # Between ticks: 100, 99, 102 and 99 ms, then 100, 100, 100 and 101.
                times = ((0, 100, 199, 301, 400), (0, 100, 200, 300, 401))[n - 1]
                write(work, f"ticks.{program}.{load}.{n}",
                      "".join(f"{t + 1000 * n}\n" for t in times))
        # Alone, 20 s: the main thread 200 switches of which 20 involuntary, a second thread
        # born meanwhile 10; so 10.5 a second, 1.0 of them involuntary.
        for n in (1, 2):
            write(work, f"tasks.{program}.{n}.before",
                  f"1000.0\n7 100 5 {program}\n8 50 0 Qt bearer\n")
            write(work, f"tasks.{program}.{n}.after",
                  f"1020.0\n7 280 25 {program}\n8 50 0 Qt bearer\n9 10 0 QXcbEventQueue\n")
        # 20 s of counting: 200 ticks (xclock: 20 updates).
        per = 200 if program != "xclock" else 20
        write(work, f"strace.{program}",
              "% time     seconds  usecs/call     calls    errors syscall\n"
              "------ ----------- ----------- --------- --------- ----------------\n"
              f" 60.00    0.000600           2       {2 * per}           poll\n"
              f" 40.00    0.000400           4       {per}        {per} writev\n"
              "------ ----------- ----------- --------- --------- ----------------\n"
              f"100.00    0.001000           3       {3 * per}        {per} total\n")
    clock = ('RESULT : BenchClock::decrementa():"tenths only":\n     {} per iteration\n'
             'RESULT : BenchClock::decrementa():"borrow into days":\n     {} per iteration\n')
    window = ("RESULT : BenchFrmRovescia::tick():\n     {} per iteration\n"
              "RESULT : BenchFrmRovescia::tickAndRepaint():\n     {} per iteration\n")
    write(work, "clock.txt", clock.format("0.0003 msecs", "0.0004 msecs"))
    write(work, "window.txt", window.format("0.0008 msecs", "0.0078 msecs"))
    for n in (1, 2):
        write(work, f"callgrind.{n}.txt", clock.format(
            "3,154 instruction reads", f"3,18{n} instruction reads"))
        write(work, f"callgrind-window.{n}.txt", window.format("8,587 instruction reads", "0"))


class Page(unittest.TestCase):
    longMessage = False

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.work = self.folder.name
        startups(self.work)

    def tearDown(self):
        self.folder.cleanup()

    def test_startup_rows(self):
        figures = bench_report.Figures(self.work)
        figures.startup()
        self.assertEqual(figures.startup_rows().split("\n"), [
            "| first frame after exec (ms) | 64.0 | 40.0 | 61.5 | 1.60 | ≤ 1.10 × floor "
            "| **missed** |",
            "| … round by round, the middle half | | | | 1.30–1.90 | | |",
            "| … of which until MapNotify (ms) | 30.5 | 25.0 | 60.5 | 1.22 | | |",
            "| CPU time to the first frame (ms) | 40.5 | 35.0 | 20.5 | +5.5 ms "
            "| ≤ floor + 5 ms | **missed** |",
            "| … instructions to it, under callgrind (millions) | 88.0 | 80.0 | – | 1.10 | | |",
            "| first frame, with a session bus (ms) | 74.0 | 50.0 | 71.5 | 1.48 "
            "| ≤ 1.15 × floor | **missed** |",
            "| … round by round, the middle half | | | | 1.24–1.72 | | |",
            "| CPU time to the first frame, with a session bus (ms) | 40.5 | 35.0 | 20.5 "
            "| +5.5 ms | ≤ floor + 6 ms | met |",
            "| first frame under twm, after the probe (ms) | 84.0 | 60.0 | 81.5 | 1.40 | | |",
            "| … of which until MapNotify (ms) | 30.5 | 25.0 | 60.5 | 1.22 | | |",
        ])

    def test_page(self):
        counting(self.work)
        doc = os.path.join(self.work, "benchmarks.md")
        write(self.work, "benchmarks.md", "# Old\n\n## Counting with Orca running\n\nBy hand.\n")
        bench_report.write_page(self.work, doc)
        with open(doc, encoding="utf-8") as f:
            page = f.read()
        rows = [
            "| CPU time per minute of counting (ms) | 160 | 300 | 12 | 0.53 | ≤ 0.60 × floor "
            "| met |",
            "| … per tick (µs; xclock: per update) | 267 | 500 | 200 | | | |",
            "| wake-ups per second (context switches, all threads) | 10.5 | 10.5 | 10.5 | 1.00 "
            "| ≤ 11 | met |",
            "| … of which involuntary (the kernel preempted a thread) | 1.0 | 1.0 | 1.0 | | | |",
            "| … with the damage watcher on the same X server (the rounds) | 15.0 | 15.0 | 15.0 "
            "| | | |",
            "| system calls per tick, all threads (xclock: per update) | 3.0 | 3.0 | 3.0 | 1.00 "
            "| ≤ 4 | met |",
            "| peak resident memory, VmHWM (KiB) | 30003 | 30003 | 30003 | 1.00 "
            "| ≤ 1.05 × floor | met |",
            "| … ÷ the physical limit (10626.6 px/s; floor: 8250) | 0.94 | 1.00 | | | ≤ 1.00 "
            "| met |",
            "| ticks per 60 s, idle (median; lowest–highest run) | 600 (599-601) | 600 (600-600) "
            "| 60 (60-60) of 60 | | 600 ± 1 | met |",
            "| ticks per 60 s, every core busy | 599 (598-600) | 599 (599-599) "
            "| 59 (59-59) of 60 | | ≥ 597 | met |",
            "| CountDown | QXcbEventQueue 0.5; Qt bearer 0.0; countdown 10.0 |",
            "| CountDown | poll 2.00, writev 1.00 |",
            "| `countdown::decrementa`, trivial fields, borrow into days "
            "| 0.0004 msecs per iteration |",
            "| FrmRovescia's tick (`MMTimer1_Timer`, five label texts) "
            "| 0.0008 msecs per iteration |",
            "| FrmRovescia's tick and the repaint it asks for (offscreen) "
            "| 0.0078 msecs per iteration |",
            "| 1 | 3,154 3,181 | 8,587 |\n| 2 | 3,154 3,182 | 8,587 |",
            "```\n25x32+374+71 count=600\n55x39+296+64 count=120\n```",
            "CountDown, every run: idle 100.0 ms median, 99.0–101.9 ms from 1st to 99th "
            "percentile, largest 102.0 ms;",
            "[The findings](benchmark-findings.md)",
            "(8250.00 px/s), seconds 57 × 41 every tenth tick (2337.00)",
        ]
        for expected in rows:
            with self.subTest(row=expected):
                self.assertTrue(expected in page, f"no {expected!r} in the page")
        headings = [line for line in page.split("\n") if line.startswith("#")]
        self.assertEqual(headings, [
            "# Benchmarks", "## How each figure is measured", "## Tick intervals",
            "## In-process: one tick", "## Damage rectangles",
            "## Where the time and the memory go", "## Counting with Orca running"])
        self.assertTrue(page.endswith("\n\n## Counting with Orca running\n\nBy hand.\n"))
        with open(os.path.join(self.work, "cost.dat"), encoding="utf-8") as f:
            self.assertEqual(f.read().split("\n")[1], "floor 5 10.5")


if __name__ == "__main__":
    unittest.main()
