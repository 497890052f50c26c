// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/fakedesktop.h"
#include "../support/fakeruntime.h"
#include "app/forms.h"
#include "app/frmrovescia.h"

#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using app::FrmRovescia;

// What one tick of the countdown window costs: the timer handler with its five label texts, and
// the same tick with the repaint of the fields it changed.
class BenchFrmRovescia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tick();
    void tickAndRepaint();

private:
    FakeRuntime runtime;
    FakeDesktop desktop;
    std::unique_ptr<app::Forms> forms;
};

void BenchFrmRovescia::init()
{
    runtime = FakeRuntime();
    // 10:45:00 with 12 h 30 min drawn on day 7: 7 days 1 h 45 min, a long way from zero.
    runtime.draws = {FakeRuntime::drawFor(12, 24), FakeRuntime::drawFor(30, 60),
                     FakeRuntime::drawFor(6, 500)};
    forms = std::make_unique<app::Forms>(runtime, desktop);
}

void BenchFrmRovescia::cleanup()
{
    forms.reset();
}

void BenchFrmRovescia::tick()
{
    FrmRovescia &window = forms->frmRovescia();
    QBENCHMARK
    {
        window.MMTimer1_Timer();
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
        window.MMTimer1_Timer();
        // The repaint the tick asked for, as the event loop runs it.
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    }
    QCOMPARE(runtime.endCalls, 0);
}

QTEST_MAIN(BenchFrmRovescia)
#include "bench_frmrovescia.moc"
