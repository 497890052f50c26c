// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/windowsfixture.h"
#include "app/frmrovescia.h"

#include <QTest>

using app::FrmRovescia;

// What one tick of the countdown window costs: the timer handler with its five label texts, and
// the same tick with the repaint of the fields it changed.
class BenchFrmRovescia : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tick();
    void tickAndRepaint();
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

void BenchFrmRovescia::tick()
{
    FrmRovescia &window = forms->frmRovescia();
    QBENCHMARK
    {
        ::tick(window);
    }
    QCOMPARE(runtime.endCalls, 0);
}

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

QTEST_MAIN(BenchFrmRovescia)
#include "bench_frmrovescia.moc"
