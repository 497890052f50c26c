// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process/closing.h"

#include <QCloseEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

class TestClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every row. The outside cause outlives the call that sets it, so without this a
    // row would inherit the cause of the one before.
    void cleanup() { platform::endOutsideShutdown(); }
    void reason_data();
    void reason();
};

void TestClosing::reason_data()
{
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<int>("outsideCause");
    QTest::addColumn<int>("expected");
    // An outside cause of -1 stands for none; then only the spontaneous flag decides between 0 and
    // 1.
    QTest::newRow("window manager close") << true << -1 << 0;
    QTest::newRow("close from code") << false << -1 << 1;
    QTest::newRow("session ending closes from code") << false << 2 << 2;
    QTest::newRow("termination signal") << false << 3 << 3;
    // The outside cause wins over the flag.
    QTest::newRow("user close during shutdown") << true << 3 << 3;
    QTest::newRow("outside cause is never below 2") << false << 1 << 2;
}

void TestClosing::reason()
{
    QFETCH(bool, spontaneous);
    QFETCH(int, outsideCause);
    QFETCH(int, expected);

    if (outsideCause >= 0)
        platform::beginOutsideShutdown(static_cast<std::int16_t>(outsideCause));
    QCloseEvent event;
    // An event built in code is not spontaneous, and this Qt Test helper sets the flag.
    if (spontaneous)
        QSpontaneKeyEvent::setSpontaneous(&event);
    QCOMPARE(int(platform::unloadMode(event)), expected);
}

QTEST_GUILESS_MAIN(TestClosing)
#include "tst_closing.moc"
