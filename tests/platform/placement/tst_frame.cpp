// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/placement/frame.h"

#include <QTest>
#include <climits>

class TestFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outerBox_data();
    void outerBox();
    void anyFrameConverts_data();
    void anyFrameConverts();
};

void TestFrame::outerBox_data()
{
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<qreal>("ratio");
    // The frames in device pixels: the window manager's answer before the map, and what it
    // publishes once it has framed the window.
    QTest::addColumn<QMargins>("answered");
    QTest::addColumn<QMargins>("afterMap");
    QTest::addColumn<QRect>("clientAtMap");
    QTest::addColumn<QRect>("clientAfter");
    QTest::addColumn<bool>("corrected");

    const QRect centred(291, 275, 441, 218);
    QTest::newRow("known before the map")
        << centred << 1.0 << QMargins(1, 20, 1, 1) << QMargins(1, 20, 1, 1)
        << QRect(292, 295, 439, 197) << QRect(292, 295, 439, 197) << false;
    QTest::newRow("learned after the map") << centred << 1.0 << QMargins() << QMargins(0, 41, 0, 0)
                                           << centred << QRect(291, 316, 441, 177) << true;
    QTest::newRow("answer before the map differs from the frame after it")
        << centred << 1.0 << QMargins(1, 22, 1, 5) << QMargins(1, 20, 1, 1)
        << QRect(292, 297, 439, 191) << QRect(292, 295, 439, 197) << true;
    QTest::newRow("never known") << centred << 1.0 << QMargins() << QMargins() << centred << centred
                                 << false;
    // At 1.5 the left edge's device pixel rounds to one of ours; across, the 2 device pixels
    // need 2 of ours (1.33 rounded up, not to the nearest), the 21 down 14.
    QTest::newRow("ratio 1.5, frame learned after the map")
        << centred << 1.5 << QMargins() << QMargins(1, 20, 1, 1) << centred
        << QRect(292, 288, 439, 204) << true;
}

// The client area covers the outer box with the frame known so far, and changes once, when the
// frame learned after the map differs from what was known at the map.
void TestFrame::outerBox()
{
    QFETCH(QRect, outer);
    QFETCH(qreal, ratio);
    QFETCH(QMargins, answered);
    QFETCH(QMargins, afterMap);
    QFETCH(QRect, clientAtMap);
    QFETCH(QRect, clientAfter);
    QFETCH(bool, corrected);

    platform::OuterBox box(outer);
    box.learn(platform::logicalFrame(answered, ratio));
    QCOMPARE(box.client(), clientAtMap);
    QCOMPARE(box.learn(platform::logicalFrame(afterMap, ratio)), corrected);
    QCOMPARE(box.client(), clientAfter);
    // Told again, the same frame changes nothing.
    QVERIFY(!box.learn(platform::logicalFrame(afterMap, ratio)));
    QCOMPARE(box.outer(), outer);
}

void TestFrame::anyFrameConverts_data()
{
    QTest::addColumn<QMargins>("device");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("-1 read as a count") << QMargins(1, 20, 1, -1) << 1.0;
    QTest::newRow("2^31 - 1 on every side") << QMargins(INT_MAX, INT_MAX, INT_MAX, INT_MAX) << 1.0;
    QTest::newRow("2^31 - 1 at ratio 0.5") << QMargins(INT_MAX, 1, INT_MAX, 1) << 0.5;
    QTest::newRow("the most negative") << QMargins(INT_MIN, INT_MIN, INT_MIN, INT_MIN) << 1.5;
    QTest::newRow("a huge side beside a small one") << QMargins(1, INT_MAX, INT_MAX, 1) << 2.0;
}

// Whatever a window manager tells, converting it overflows nothing (the sanitizers' build checks),
// and a frame no screen could show stays one: a side below zero, or more pixels than any screen.
void TestFrame::anyFrameConverts()
{
    QFETCH(QMargins, device);
    QFETCH(qreal, ratio);

    const QMargins logical = platform::logicalFrame(device, ratio);
    const auto absurd = [](const QMargins &frame) {
        constexpr int anyScreen = 1 << 16;
        return frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0 ||
               qint64(frame.left()) + frame.right() > anyScreen ||
               qint64(frame.top()) + frame.bottom() > anyScreen;
    };
    QVERIFY(absurd(device));
    QVERIFY2(absurd(logical), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                             .arg(logical.left())
                                             .arg(logical.top())
                                             .arg(logical.right())
                                             .arg(logical.bottom())));
}

QTEST_APPLESS_MAIN(TestFrame)

#include "tst_frame.moc"
