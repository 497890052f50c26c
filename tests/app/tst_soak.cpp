// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/windowsfixture.h"
#include "app/frmrovescia.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using app::FrmRovescia;

namespace {

// Resident memory of this process in KiB.
qint64 residentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    const auto rss = std::find_if(lines.begin(), lines.end(),
                                  [](const QByteArray &line) { return line.startsWith("VmRSS:"); });
    return rss == lines.end() ? -1 : rss->mid(6).trimmed().split(' ').value(0).toLongLong();
}

// The tick's texts for a value in tenths of a second.
QStringList tickTexts(qint64 tenths)
{
    const qint64 seconds = tenths / 10;
    auto padded = [](qint64 value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    return {padded(seconds / 86400, 3), padded(seconds / 3600 % 24, 2),
            padded(seconds / 60 % 60, 2), padded(seconds % 60, 2), QString::number(tenths % 10)};
}

} // namespace

// A shown countdown window driven through a million ticks, repainting as it goes: the count stays
// exact and the program's memory stays flat.
class TestSoak : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void millionTicksKeepMemoryFlat();
};

void TestSoak::millionTicksKeepMemoryFlat()
{
    setStart(QTime(0, 0, 0), 23, 59, 500); // the largest start
    FrmRovescia &window = forms->frmRovescia();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    countdownTimer(window)->stop(); // every tick here is the test's own
    const qint64 start = ((500LL * 24 + 23) * 60 + 59) * 600;

    constexpr qint64 warmUp = 100000;
    constexpr qint64 ticks = 1000000;
    qint64 warmedKiB = 0;
    for (qint64 n = 1; n <= ticks; ++n) {
        tick(window);
        if (n % 1000 == 0) {
            QCoreApplication::processEvents(); // paints the changed fields
            if (n % 100000 == 0 && fieldTexts(window) != tickTexts(start - n))
                QFAIL(qPrintable(u"tick %1 wrote %2"_s.arg(n).arg(fieldTexts(window).join(u','))));
        }
        if (n == warmUp)
            warmedKiB = residentKiB();
    }
    const qint64 endKiB = residentKiB();
    qInfo("resident memory after %lld ticks: %lld KiB, after %lld: %lld KiB", warmUp, warmedKiB,
          ticks, endKiB);

    QCOMPARE(fieldTexts(window), tickTexts(start - ticks));
    QCOMPARE(runtime.endCalls, 0);
    QVERIFY(warmedKiB > 0);
    // Allocator noise only: a leak of a few bytes per tick would be megabytes here.
    QVERIFY2(endKiB - warmedKiB < 4096, qPrintable(u"grew by %1 KiB"_s.arg(endKiB - warmedKiB)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
