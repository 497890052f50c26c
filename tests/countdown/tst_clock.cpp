// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/fakeruntime.h"
#include "countdown/clock.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using countdown::Field;

namespace {

// Five field texts and a timer switch, with a log of every access in the order it happened.
class FakeFields : public countdown::Fields
{
public:
    // The numeric value of a Field is the index here, so the order days, hours, minutes, seconds,
    // tenths must match the one in name(), value() and startTexts().
    QStringList texts{u"000"_s, u"00"_s, u"00"_s, u"00"_s, u"0"_s};
    bool timerOn = false;
    // Silences reads and writes only; switching the timer is logged regardless.
    bool logging = true;
    // Mutable because text() is const and still has to record the read.
    mutable QStringList log;

    QString text(Field field) const override
    {
        if (logging)
            log.append(u"read "_s + name(field));
        return texts.at(static_cast<int>(field));
    }
    void setText(Field field, const QString &text) override
    {
        if (logging)
            log.append(u"write "_s + name(field));
        texts[static_cast<int>(field)] = text;
    }
    void setTimerEnabled(bool enabled) override
    {
        log.append(enabled ? u"timer on"_s : u"timer off"_s);
        timerOn = enabled;
    }

    static QString name(Field field)
    {
        static const QStringList names{u"days"_s, u"hours"_s, u"minutes"_s, u"seconds"_s,
                                       u"tenths"_s};
        return names.at(static_cast<int>(field));
    }
};

// Days in three digits, hours, minutes and seconds in two, tenths in one.
bool inTickForm(const QStringList &texts)
{
    // One width per field in Field order, so "7,5,3,42,0" fails at the first field and
    // "007,05,03,42,0" passes.
    static constexpr int widths[] = {3, 2, 2, 2, 1};
    for (int f = 0; f < 5; ++f) {
        const QString &text = texts[f];
        // The digit check also rejects a sign or a space that happens to fill the width, such as
        // "-1" for hours.
        if (text.size() != widths[f] ||
            !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            return false;
    }
    return true;
}

// Tenths of a second that a set of field texts stands for.
qint64 value(const QStringList &texts)
{
    // Padding makes no difference, as toLongLong() skips leading zeros: both "7,5,3,42,0" and
    // "007,05,03,42,0" give 623022 seconds, so 6230220 tenths. Text that is no number counts as 0,
    // which is why the form is checked apart from the value.
    const qint64 seconds =
        ((texts[0].toLongLong() * 24 + texts[1].toLongLong()) * 60 + texts[2].toLongLong()) * 60 +
        texts[3].toLongLong();
    return seconds * 10 + texts[4].toLongLong();
}

// The inverse of value(), without padding: 864001 tenths are 86400 seconds and one tenth, giving
// "1,0,0,0,1".
QStringList startTexts(qint64 tenths)
{
    const qint64 seconds = tenths / 10;
    return {QString::number(seconds / 86400), QString::number(seconds / 3600 % 24),
            QString::number(seconds / 60 % 60), QString::number(seconds % 60),
            QString::number(tenths % 10)};
}

const QStringList allZero{u"000"_s, u"00"_s, u"00"_s, u"00"_s, u"0"_s};
// A tick works from the tenths up to the days, the way a borrow travels; the start writes in the
// opposite order.
const QStringList tickWrites{u"write tenths"_s, u"write seconds"_s, u"write minutes"_s,
                             u"write hours"_s, u"write days"_s};
const QStringList tickReads{u"read tenths"_s, u"read seconds"_s, u"read minutes"_s, u"read hours"_s,
                            u"read days"_s};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for its
// namesake, which then runs once per row. Every test builds its own fakes, so nothing carries over
// between them.
class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void start_data();
    void start();
    void startValueStaysInRange();
    void tick_data();
    void tick();
    void tickAtZeroEndsWithoutWriting();
    void countReachesZeroAfterItsValueInTicks_data();
    void countReachesZeroAfterItsValueInTicks();
    void everyTickTakesOneTenthInTheTickForm();
};

void TestClock::start_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("expected");

    // 12:30 less 10:45 is 1:45, with the 7 days untouched. Start texts carry no padding, except
    // that zero seconds are expected as "00".
    QTest::newRow("minute borrow") << QTime(10, 45, 0) << 12 << 30 << 7
                                   << QStringList{u"7"_s, u"1"_s, u"45"_s, u"00"_s, u"0"_s};
    QTest::newRow("seconds past the minute")
        << QTime(10, 45, 20) << 12 << 30 << 7
        << QStringList{u"7"_s, u"1"_s, u"44"_s, u"40"_s, u"0"_s};
    // 8:15 less 20:10 is negative, so a day is lent: 32:15 less 20:10 leaves 12:05, and 5 days
    // become 4.
    QTest::newRow("hour borrow takes a day")
        << QTime(20, 10, 0) << 8 << 15 << 5
        << QStringList{u"4"_s, u"12"_s, u"5"_s, u"00"_s, u"0"_s};
    QTest::newRow("one-digit seconds")
        << QTime(8, 0, 55) << 9 << 30 << 2 << QStringList{u"2"_s, u"1"_s, u"29"_s, u"5"_s, u"0"_s};
    // One day at 0:00 less 23:59:59 leaves a single second, so even the smallest draw against the
    // latest time stays above zero.
    QTest::newRow("smallest: one second, no days")
        << QTime(23, 59, 59) << 0 << 0 << 1 << QStringList{u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s};
    QTest::newRow("largest") << QTime(0, 0, 0) << 23 << 59 << 500
                             << QStringList{u"500"_s, u"23"_s, u"59"_s, u"00"_s, u"0"_s};
}

void TestClock::start()
{
    QFETCH(QTime, now);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, days);
    QFETCH(QStringList, expected);

    FakeRuntime runtime;
    runtime.now = now;
    runtime.secondsOfDay = 1234.5f;
    // The draws are queued in the order they are taken: hours, minutes, days. The day draw counts
    // from 0 and the days from 1, hence days - 1.
    runtime.draws = {FakeRuntime::drawFor(hours, 24), FakeRuntime::drawFor(minutes, 60),
                     FakeRuntime::drawFor(days - 1, 500)};
    FakeFields fields;
    countdown::sorteggia(fields, runtime);

    QCOMPARE(fields.texts, expected);
    // A list with exactly one entry also proves that the generator is seeded once.
    QCOMPARE(runtime.seeds, QList<float>{1234.5f});
    QCOMPARE(runtime.drawsTaken, 3);
    QCOMPARE(runtime.timeReadings, 3); // hour, minute and second each from a reading of its own
    // The timer goes on last, so no tick can come before all five texts are in place.
    QCOMPARE(fields.log, (QStringList{u"write days"_s, u"write hours"_s, u"write minutes"_s,
                                      u"write seconds"_s, u"write tenths"_s, u"timer on"_s}));
}

// Over every kind of draw and time of day: the start is the drawn days and clock time less the
// present time, between one second and 500 days 23:59:00, never zero.
void TestClock::startValueStaysInRange()
{
    // The fixed seed makes a failing case come back on the next run.
    QRandomGenerator random(20261222);
    for (int i = 0; i < 20000; ++i) {
        // Every fourth round takes edge values. The successive halvings of i below act as binary
        // digits, so 64 rounds cover all 16 combinations of smallest and largest hour, minute, day
        // and present second. Round 12, for example, gives 23:59, day 1 and second 0.
        const bool edge = i % 4 == 0;
        const int h = edge ? (i / 4 % 2) * 23 : random.bounded(24);
        const int m = edge ? (i / 8 % 2) * 59 : random.bounded(60);
        const int d = edge ? 1 + (i / 16 % 2) * 499 : 1 + random.bounded(500);
        const QTime now(random.bounded(24), random.bounded(60),
                        edge ? (i / 32 % 2) * 59 : random.bounded(60));

        FakeRuntime runtime;
        runtime.now = now;
        runtime.draws = {FakeRuntime::drawFor(h, 24), FakeRuntime::drawFor(m, 60),
                         FakeRuntime::drawFor(d - 1, 500)};
        FakeFields fields;
        countdown::sorteggia(fields, runtime);

        const qint64 expected = (qint64(d) * 86400 + qint64(h) * 3600 + qint64(m) * 60 -
                                 now.msecsSinceStartOfDay() / 1000) *
                                10;
        QCOMPARE(value(fields.texts), expected);
        QVERIFY2(expected >= 10 && expected <= (500LL * 86400 + 23LL * 3600 + 59LL * 60) * 10,
                 qPrintable(fields.texts.join(u',')));
        // toLongLong() accepts leading spaces and a sign, so the comparison of values alone would
        // let such texts through.
        for (const QString &text : std::as_const(fields.texts))
            QVERIFY2(!text.startsWith(u' ') && !text.startsWith(u'-'), qPrintable(text));
    }
}

void TestClock::tick_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // Fields are listed in Field order, separated by commas, so each row reads like the display.
    auto row = [](const char *name, const QString &before, const QString &after) {
        QTest::newRow(name) << before.split(u',') << after.split(u',');
    };
    row("start texts unpadded", u"7,5,3,42,0"_s, u"007,05,03,41,9"_s);
    // The borrow runs through three fields: tenths, seconds and minutes are all 0, so the hours
    // drop from 4 to 3 and the rest become 59, 59 and 9.
    row("start in second 0", u"3,4,0,00,0"_s, u"003,03,59,59,9"_s);
    row("smallest start", u"0,0,0,1,0"_s, u"000,00,00,00,9"_s);
    row("last day wraps hours", u"001,00,00,00,0"_s, u"000,23,59,59,9"_s);
    row("days lose a digit at 10", u"010,00,00,00,0"_s, u"009,23,59,59,9"_s);
    row("days lose a digit at 100", u"100,00,00,00,0"_s, u"099,23,59,59,9"_s);
    row("hour borrow only", u"042,10,00,00,0"_s, u"042,09,59,59,9"_s);
    row("largest", u"500,23,59,59,0"_s, u"500,23,59,58,9"_s);
    row("last tenth", u"000,00,00,00,1"_s, u"000,00,00,00,0"_s);
}

void TestClock::tick()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    FakeRuntime runtime;
    FakeFields fields;
    fields.texts = before;
    fields.timerOn = true;
    countdown::decrementa(fields, runtime);

    QCOMPARE(fields.texts, after);
    // All five fields are read before the first write, and all five are written even where only
    // the tenths and seconds change, as in the "largest" row. The timer is not touched.
    QCOMPARE(fields.log, tickReads + tickWrites);
    QVERIFY(fields.timerOn);
    QCOMPARE(runtime.endCalls, 0);
}

void TestClock::tickAtZeroEndsWithoutWriting()
{
    FakeRuntime runtime;
    FakeFields fields;
    fields.texts = allZero;
    fields.timerOn = true;
    countdown::decrementa(fields, runtime);

    // At zero the fields are still read, but the only thing that follows is the timer going off.
    QCOMPARE(fields.log, tickReads + QStringList{u"timer off"_s});
    QCOMPARE(fields.texts, allZero);
    QCOMPARE(runtime.endCalls, 1);
    QCOMPARE(runtime.endStatus, 0);
}

void TestClock::countReachesZeroAfterItsValueInTicks_data()
{
    QTest::addColumn<qint64>("start");
    QTest::newRow("one second") << qint64(10);
    QTest::newRow("a minute and a half") << qint64(900);
    QTest::newRow("an hour less a tenth") << qint64(35999);
    // The first tick lands on exactly one day, and the second has to borrow through every field.
    QTest::newRow("a day and a tenth") << qint64(864001);
    QRandomGenerator random(42);
    for (int i = 0; i < 8; ++i) {
        // Adding 1 keeps zero out, since a tick from there ends the program instead of counting.
        const qint64 from = 1 + random.bounded(100000);
        QTest::addRow("random %lld", from) << from;
    }
}

// From N tenths, N ticks reach the all-zero display, each in the tick's form and one tenth less;
// the display then holds until tick N + 1 ends the program.
void TestClock::countReachesZeroAfterItsValueInTicks()
{
    QFETCH(qint64, start);
    FakeRuntime runtime;
    FakeFields fields;
    // The longest row makes 864001 ticks with ten accesses each, far too many to log.
    fields.logging = false;
    fields.texts = startTexts(start);
    fields.timerOn = true;
    for (qint64 n = 1; n <= start; ++n) {
        countdown::decrementa(fields, runtime);
        if (!inTickForm(fields.texts) || value(fields.texts) != start - n)
            QFAIL(qPrintable(u"tick %1 wrote %2"_s.arg(n).arg(fields.texts.join(u','))));
    }
    QCOMPARE(fields.texts, allZero);
    // Reaching zero does not end the program by itself; that takes the extra tick below.
    QCOMPARE(runtime.endCalls, 0);
    countdown::decrementa(fields, runtime);
    QCOMPARE(runtime.endCalls, 1);
    QVERIFY(!fields.timerOn);
}

// Random values over the whole range, and every field at its edges: a tick takes one tenth off.
void TestClock::everyTickTakesOneTenthInTheTickForm()
{
    // 500 days 23:59:59.9, which is 599 tenths above the largest start, so the seconds and tenths
    // also meet their largest values on day 500.
    const qint64 largest = (500LL * 86400 + 23LL * 3600 + 59LL * 60 + 59) * 10 + 9;
    // Values on and around the points where a unit rolls over: 10 is a second, 600 a minute, 36000
    // an hour, 864000 a day, and 8640000 and 86400000 are 10 and 100 days.
    QList<qint64> starts{1,     9,      10,     11,      599,     600,      601,      35999,
                         36000, 863999, 864000, 8639999, 8640000, 86399999, 86400000, largest};
    // Every field at its smallest and largest value, days also where they gain a digit.
    for (qint64 days : {0, 9, 10, 99, 100, 499, 500})
        for (qint64 hours : {0, 23})
            for (qint64 minutes : {0, 59})
                for (qint64 seconds : {0, 59})
                    for (qint64 tenths : {0, 9}) {
                        const qint64 from =
                            (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 10 + tenths;
                        // The all-zero combination is left out: its tick would end the program and
                        // break the count of end calls checked last.
                        if (from > 0)
                            starts.append(from);
                    }
    QRandomGenerator random(7);
    // bounded() stops one short of its argument, so adding 1 gives the range from 1 to largest
    // inclusive.
    for (int i = 0; i < 100000; ++i)
        starts.append(1 + static_cast<qint64>(random.bounded(quint64(largest))));

    // Shared by every value, so the single check after the loop covers all the ticks.
    FakeRuntime runtime;
    for (qint64 from : std::as_const(starts)) {
        // Each value is tried both as the start writes it and as an earlier tick leaves it, since
        // a tick has to read either.
        for (bool padded : {false, true}) {
            FakeFields fields;
            fields.texts = startTexts(from);
            if (padded) { // the tick's own form
                fields.texts[0] = fields.texts[0].rightJustified(3, u'0');
                // The tenths need no padding, being a single digit already.
                for (int f = 1; f < 4; ++f)
                    fields.texts[f] = fields.texts[f].rightJustified(2, u'0');
            }
            fields.logging = false;
            countdown::decrementa(fields, runtime);
            QCOMPARE(value(fields.texts), from - 1);
            QVERIFY2(inTickForm(fields.texts), qPrintable(fields.texts.join(u',')));
        }
    }
    QCOMPARE(runtime.endCalls, 0);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
