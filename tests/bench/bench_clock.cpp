// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/fakeruntime.h"
#include "countdown/clock.h"

#include <QTest>
#include <array>

using namespace Qt::StringLiterals;
using countdown::Field;

namespace {

// Five plain texts and a switch: the least a window can hand the clock.
class PlainFields : public countdown::Fields
{
public:
    std::array<QString, 5> texts;

    QString text(Field field) const override { return texts[static_cast<std::size_t>(field)]; }
    void setText(Field field, const QString &text) override
    {
        texts[static_cast<std::size_t>(field)] = text;
    }
    void setTimerEnabled(bool) override {}
};

} // namespace

// What one tick of the clock costs, without any window: the common tick, which changes only the
// tenths, and the dearest, which borrows through every field. It only prints figures: the bound on
// a tick's cost is bench_frmrovescia's tickWithinBound, which includes this. What it checks is
// that each row measures the path it names.
class BenchClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decrementa_data();
    void decrementa();
};

void BenchClock::decrementa_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("tenths only") << QStringList{u"042"_s, u"10"_s, u"30"_s, u"41"_s, u"5"_s}
                                 << QStringList{u"042"_s, u"10"_s, u"30"_s, u"41"_s, u"4"_s};
    QTest::newRow("borrow into days") << QStringList{u"100"_s, u"00"_s, u"00"_s, u"00"_s, u"0"_s}
                                      << QStringList{u"099"_s, u"23"_s, u"59"_s, u"59"_s, u"9"_s};
}

void BenchClock::decrementa()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FakeRuntime runtime;
    PlainFields fields;
    const std::array order{Field::Giorni, Field::Ore, Field::Minuti, Field::Secondi, Field::Decimi};
    QBENCHMARK
    {
        // Every iteration ticks from the same texts, so each measures the same path.
        for (std::size_t i = 0; i < order.size(); ++i)
            fields.texts[static_cast<std::size_t>(order[i])] = before[static_cast<qsizetype>(i)];
        countdown::decrementa(fields, runtime);
    }
    QStringList texts;
    for (Field field : order)
        texts << fields.texts[static_cast<std::size_t>(field)];
    QCOMPARE(texts, after);
    QCOMPARE(runtime.endCalls, 0);
}

QTEST_GUILESS_MAIN(BenchClock)
#include "bench_clock.moc"
