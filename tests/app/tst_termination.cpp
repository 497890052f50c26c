// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Termination signals reach the windows as the program's own Application object hands them on,
// as outside causes: the windows close, no tips window opens, and the event loop ends with
// status 0.
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"
#include "platform/process/application.h"
#include "platform/process/signals.h"

#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using app::FrmRovescia;

class TestTermination : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void signalClosesWithoutTips_data();
    void signalClosesWithoutTips();
    void writeToGonePeerFails();
};

void TestTermination::signalClosesWithoutTips_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("tipsOpen");
    QTest::newRow("SIGTERM while counting") << SIGTERM << false;
    QTest::newRow("SIGHUP while counting") << SIGHUP << false;
    QTest::newRow("SIGINT while counting") << SIGINT << false;
    QTest::newRow("SIGTERM with the tips window open") << SIGTERM << true;
}

void TestTermination::signalClosesWithoutTips()
{
    QFETCH(int, signal);
    QFETCH(bool, tipsOpen);
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    if (action.sa_handler == SIG_IGN)
        QSKIP("the test started with the signal ignored, as a background job does: so it stays");

    FrmRovescia &countdown = forms->frmRovescia();
    countdown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&countdown));
    if (tipsOpen) {
        countdown.close();
        QVERIFY(forms->hasFrmRicorda());
    }

    // The signal comes once the event loop runs; were it not handled, the loop would end with
    // status 1 a while later.
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    QTimer unhandled;
    unhandled.setSingleShot(true);
    connect(&unhandled, &QTimer::timeout, &unhandled, [] { QCoreApplication::exit(1); });
    unhandled.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(!countdown.isVisible());
    QVERIFY(!countdownTimer(countdown)->isActive());
    if (tipsOpen)
        QVERIFY(!forms->frmRicorda().isVisible());
    else
        QVERIFY(!forms->hasFrmRicorda());
}

void TestTermination::writeToGonePeerFails()
{
    // As a write to an X server that went away: an error the toolkit reports, not the end.
    int pair[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ::close(pair[1]);
    const char byte = 0;
    QCOMPARE(::write(pair[0], &byte, 1), ssize_t(-1));
    QCOMPARE(errno, EPIPE);
    ::close(pair[0]);
}

int main(int argc, char *argv[])
{
    // As the program's main does: the handlers first, then the application object.
    platform::TerminationSignals::catchAll("countdown");
    platform::Application application("countdown");
    TestTermination test;
    // QtTest's own handlers of fatal signals, SIGTERM and SIGHUP among them, would take the
    // program's place.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    arguments << QStringLiteral("-nocrashhandler");
    return QTest::qExec(&test, arguments);
}

#include "tst_termination.moc"
