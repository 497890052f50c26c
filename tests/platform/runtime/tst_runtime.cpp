// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/runtime/runtime.h"
#include "platform/runtime/text.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the runtime's number helpers: the scaling of raw random bits, the seeded generator, and
// the conversions between numbers, text and 16-bit integers. The tables pair an input with its
// expected result, and QtTest runs the matching slot once per row. The generator test has no
// table: it steps two instances side by side. No window is needed, so it runs without a GUI
// application.
class TestRuntime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsStayBelowOne_data();
    void drawsStayBelowOne();
    void sameSeedSameDraws();
    void plainText_data();
    void plainText();
    void toNumber_data();
    void toNumber();
    void nearestInt16_data();
    void nearestInt16();
};

void TestRuntime::drawsStayBelowOne_data()
{
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<float>("expected");
    QTest::newRow("zero") << 0u << 0.0f;
    QTest::newRow("half") << 0x80000000u << 0.5f;
    // Only the top 24 bits count, as many as a float holds exactly. Converting all 32 ones to
    // float would round up to 2^32 and give a draw of 1.
    QTest::newRow("all ones") << 0xFFFFFFFFu << 1.0f - 1.0f / 16777216.0f;
    QTest::newRow("low bits ignored") << 0x000000FFu << 0.0f;
}

// The callers floor value × 500: a draw of 1 would give day 501.
void TestRuntime::drawsStayBelowOne()
{
    QFETCH(quint32, bits);
    QFETCH(float, expected);
    const float value = platform::unitInterval(bits);
    QCOMPARE(value, expected);
    // QCOMPARE on floats is fuzzy and would take 1.0 for the largest draw, so the bound needs its
    // own strict check.
    QVERIFY(value < 1.0f);
    // The product is rounded too: the largest draw times 500 lands just under 500 and floors to
    // 499.
    QVERIFY(std::floor(value * 500.0f) <= 499.0f);
    QVERIFY(std::floor(value * 24.0f) <= 23.0f);
}

void TestRuntime::sameSeedSameDraws()
{
    platform::SystemRuntime a;
    platform::SystemRuntime b;
    a.seed(38700.25f);
    b.seed(38700.25f);
    QList<float> first;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.nextRandom();
        QCOMPARE(b.nextRandom(), x);
        QVERIFY(x >= 0.0f && x < 1.0f);
        first.append(x);
    }
    a.seed(38700.5f);
    // One equal draw could be chance. The second is taken only when the first matched, so it lines
    // up with first.at(1).
    QVERIFY(a.nextRandom() != first.front() || a.nextRandom() != first.at(1));
}

void TestRuntime::plainText_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("one digit") << 7.0 << u"7"_s;
    QTest::newRow("three digits") << 500.0 << u"500"_s;
    QTest::newRow("no grouping") << 12345.0 << u"12345"_s;
    QTest::newRow("negative") << -8.0 << u"-8"_s;
}

void TestRuntime::plainText()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(platform::plainText(number), expected);
}

void TestRuntime::toNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << u"42"_s << 42.0;
    QTest::newRow("leading zeros") << u"007"_s << 7.0;
    QTest::newRow("all zeros") << u"000"_s << 0.0;
    QTest::newRow("counter") << u"5"_s << 5.0;
    QTest::newRow("blanks around") << u" 12 "_s << 12.0;
    QTest::newRow("not only digits") << u"2.5"_s << 2.5;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestRuntime::toNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(platform::toNumber(text), expected);
}

void TestRuntime::nearestInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole") << 500.0 << 500;
    QTest::newRow("half to even down") << 2.5 << 2;
    QTest::newRow("half to even up") << 3.5 << 4;
    QTest::newRow("below half") << 7.4 << 7;
    // The tie goes to the even neighbour 0; rounding halves away from zero would give -1.
    QTest::newRow("negative half") << -0.5 << 0;
}

void TestRuntime::nearestInt16()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(platform::nearestInt16(value)), expected);
}

QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
