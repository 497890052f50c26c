// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/windowsfixture.h"
#include "app/frmrovescia.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <array>

using app::FrmRovescia;

// What one tick of the countdown window costs: the timer handler with its five label texts, and
// the same tick with the repaint of the fields it changed, which only print figures; and that
// cost in wall time against a bound, which fails when a tick grows dear.
class BenchFrmRovescia : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tick();
    void tickAndRepaint();
    void tickWithinBound();
};

// 7 days 1 h 45 min: a long way from zero.
void BenchFrmRovescia::init()
{
    setUp();
}

void BenchFrmRovescia::cleanup()
{
    tearDown();
}

// Figures only; the tick measured is one that counts on, not the one that ends the program.
void BenchFrmRovescia::tick()
{
    FrmRovescia &window = forms->frmRovescia();
    QBENCHMARK
    {
        ::tick(window);
    }
    QCOMPARE(runtime.endCalls, 0);
}

// Figures only, as above.
void BenchFrmRovescia::tickAndRepaint()
{
    FrmRovescia &window = forms->frmRovescia();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QBENCHMARK
    {
        ::tick(window);
        // The repaint the tick asked for, as the event loop runs it.
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    }
    QCOMPARE(runtime.endCalls, 0);
}

// A tick with its repaint costs about 15 microseconds, 45 under AddressSanitizer. The bound
// leaves room for a machine busy with other work, yet a tick ten times dearer than today's does
// not pass it, and one that spends a millisecond of the interval between ticks does not come near
// it. The median of batches keeps a few preempted batches out of the figure; this is wall time,
// so it is not run under callgrind.
void BenchFrmRovescia::tickWithinBound()
{
#ifdef __SANITIZE_ADDRESS__
    constexpr qint64 boundNs = 300'000;
#else
    constexpr qint64 boundNs = 100'000;
#endif
    constexpr int ticksPerBatch = 50;
    FrmRovescia &window = forms->frmRovescia();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::array<qint64, 21> perTick{};
    for (qint64 &batch : perTick) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < ticksPerBatch; ++i) {
            ::tick(window);
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        }
        batch = timer.nsecsElapsed() / ticksPerBatch;
    }
    std::sort(perTick.begin(), perTick.end());
    const qint64 median = perTick[perTick.size() / 2];
    qInfo("a tick with its repaint: %lld us (median of %zu batches of %d; fastest %lld us, "
          "slowest %lld us; bound %lld us)",
          median / 1000, perTick.size(), ticksPerBatch, perTick.front() / 1000,
          perTick.back() / 1000, boundNs / 1000);
    QVERIFY2(median < boundNs, "a tick costs more than the bound");
    QCOMPARE(runtime.endCalls, 0);
}

QTEST_MAIN(BenchFrmRovescia)
#include "bench_frmrovescia.moc"
