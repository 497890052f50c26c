// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../../support/fakedesktop.h"
#include "platform/desktop/placement.h"

#include <QTest>
#include <QWidget>

// How a window manager places a client asked to go to a place, after the map and at it: the client
// where asked (honest), its frame there (pekwm, i3), its border's corner there (bspwm, cwm), one
// pixel off at the map only (Window Maker, evilwm), or further off each time (none seen: the
// bound on the corrections).
enum class Manager { honest, frameAtRequest, borderAtRequest, offByOneAtMap, alwaysElsewhere };
Q_DECLARE_METATYPE(Manager)

namespace {

QPoint placed(Manager manager, const QPoint &request, const QMargins &frame, bool atMap)
{
    static int elsewhere = 0;
    if (atMap)
        elsewhere = 0;
    switch (manager) {
    case Manager::honest:
        return request;
    case Manager::frameAtRequest:
    case Manager::borderAtRequest:
        return request + QPoint(frame.left(), frame.top());
    case Manager::offByOneAtMap:
        return atMap ? request + QPoint(1, 1) : request;
    case Manager::alwaysElsewhere:
        break;
    }
    // Further off each time.
    ++elsewhere;
    return request + QPoint(5 * elsewhere, 7 * elsewhere * elsewhere);
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outerBox_data();
    void outerBox();
    void clientArea();
    void staleReportsWaitForTheAnswer();
    void movedByHandStaysMoved();
};

void TestPlacement::outerBox_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QMargins>("answered"); // before the map
    QTest::addColumn<QMargins>("frame");    // at the map
    QTest::addColumn<QRect>("client");
    QTest::addColumn<int>("corrections");

    const QMargins openbox(1, 20, 1, 1);
    QTest::newRow("frame told before the map")
        << Manager::honest << openbox << openbox << QRect(292, 295, 439, 197) << 0;
    QTest::newRow("frame told at the map")
        << Manager::honest << QMargins() << QMargins(0, 41, 0, 0) << QRect(291, 316, 441, 177) << 1;
    QTest::newRow("frame measured, placed at the request")
        << Manager::frameAtRequest << QMargins() << QMargins(2, 18, 2, 2)
        << QRect(293, 293, 437, 198) << 1;
    QTest::newRow("border only, placed at the request")
        << Manager::borderAtRequest << QMargins() << QMargins(1, 1, 1, 1)
        << QRect(292, 276, 439, 216) << 1;
    QTest::newRow("one pixel off at the map only")
        << Manager::offByOneAtMap << QMargins(1, 24, 1, 1) << QMargins(1, 24, 1, 1)
        << QRect(292, 299, 439, 193) << 2;
    QTest::newRow("never where asked: two corrections, then left alone")
        << Manager::alwaysElsewhere << openbox << openbox << QRect(297, 330, 439, 197) << 2;
}

// The outer box ends at 291, 275, 441 x 218 on 1024 x 768 however the manager tells its frame
// and wherever it first puts the client; each correction is a request the manager answers, and
// there are at most two.
void TestPlacement::outerBox()
{
    QFETCH(Manager, manager);
    QFETCH(QMargins, answered);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    QFETCH(int, corrections);

    FakeDesktop desktop;
    desktop.frame = answered;
    QWidget window;
    platform::Placement placement(window, desktop);
    placement.placeOuter(QRect(291, 275, 441, 218));
    QCOMPARE(desktop.frameRequests, 1);
    QCOMPARE(desktop.fixedAtRequest, QSize(441, 218));
    QVERIFY(desktop.observe);

    // The manager answers every request the window makes, the map first.
    QRect request = window.geometry();
    QRect shown(placed(manager, request.topLeft(), frame, true), request.size());
    int requests = 0;
    for (int step = 0; step < 5; ++step) {
        desktop.observe(frame, shown);
        if (window.geometry() == request)
            break;
        ++requests;
        request = window.geometry();
        shown = QRect(placed(manager, request.topLeft(), frame, false), request.size());
    }
    QCOMPARE(requests, corrections);
    QCOMPARE(requests <= platform::Placement::maxCorrections, true);
    QCOMPARE(shown, client);
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.minimumSize(), client.size());
    QCOMPARE(placement.frame(), frame);
}

// A window placed by its client area keeps its size and goes back to its place.
void TestPlacement::clientArea()
{
    FakeDesktop desktop;
    QWidget window;
    platform::Placement placement(window, desktop);
    const QRect design(87, 54, 361, 201);
    placement.placeClient(design);
    QCOMPARE(window.geometry(), design);
    QCOMPARE(desktop.fixedAtRequest, QSize()); // not fixed
    // Static gravity forgotten: the client 9 pixels low, as fvwm puts it.
    desktop.observe(QMargins(5, 23, 5, 5), design.translated(0, 9));
    QCOMPARE(window.geometry(), design.translated(0, -9));
    desktop.observe(QMargins(5, 23, 5, 5), design);
    QCOMPARE(window.geometry(), design.translated(0, -9));
    QCOMPARE(window.minimumSize(), QSize(0, 0));
}

// What the manager tells before it has answered a correction is older than the correction: the
// client where it was, or only part of the change, moves nothing.
void TestPlacement::staleReportsWaitForTheAnswer()
{
    FakeDesktop desktop;
    QWidget window;
    platform::Placement placement(window, desktop);
    placement.placeOuter(QRect(291, 275, 441, 218));
    const QMargins kwin(0, 41, 0, 0);
    desktop.observe(kwin, QRect(291, 275, 441, 218));
    const QRect corrected(291, 316, 441, 177);
    QCOMPARE(window.geometry(), corrected);
    desktop.observe(kwin, QRect(291, 275, 441, 218)); // the map's place again
    desktop.observe(kwin, QRect(291, 275, 441, 177)); // the new size, the old place
    QCOMPARE(window.geometry(), corrected);
    desktop.observe(kwin, corrected);
    QCOMPARE(window.geometry(), corrected);
}

// Once the window has stood in its place, a move at once (250 ms later) is the manager's rule
// (awesome keeps the tips window clear of the countdown window) and is corrected, as is a frame
// put late where the client was asked to go; a move a second later is the user's or another
// program's and stays. A frame told late is still taken into account. The times are those a user
// meets, not the program's constant: a hand needs a second to reach a window it has just seen.
void TestPlacement::movedByHandStaysMoved()
{
    using namespace std::chrono_literals;
    auto now = std::chrono::steady_clock::time_point();
    const auto clock = [&now] { return now; };
    FakeDesktop desktop;
    QWidget window;
    platform::Placement placement(window, desktop, clock);
    placement.placeOuter(QRect(291, 275, 441, 218));
    desktop.observe({}, QRect(291, 275, 441, 218)); // no frame yet
    QCOMPARE(window.geometry(), QRect(291, 275, 441, 218));
    now += 1s;
    const QMargins kwin(0, 41, 0, 0);
    desktop.observe(kwin, QRect(291, 275, 441, 218)); // told late, the client where it stood
    const QRect corrected(291, 316, 441, 177);
    QCOMPARE(window.geometry(), corrected);
    desktop.observe(kwin, corrected);
    now += 1s;
    desktop.observe(kwin, QRect(0, 41, 441, 177)); // dragged to the corner
    QCOMPARE(window.geometry(), corrected);
    desktop.observe(QMargins(1, 20, 1, 1), QRect(0, 41, 441, 177)); // and restyled there
    QCOMPARE(window.geometry(), corrected);

    QWidget tips;
    platform::Placement tipsPlacement(tips, desktop, clock);
    const QRect design(87, 54, 361, 201);
    tipsPlacement.placeClient(design);
    const QMargins awesome(1, 22, 1, 1);
    desktop.observe(awesome, design);
    now += 250ms;
    // Moved off the other window at once; it then takes requests as they come.
    desktop.observe(awesome, QRect(1, 515, 361, 201));
    QCOMPARE(tips.geometry(), QRect(173, -407, 361, 201));
    desktop.observe(awesome, tips.geometry());
    QCOMPARE(tips.geometry(), design);
    desktop.observe(awesome, design);
    now += 1s;
    desktop.observe(awesome, design.translated(400, 300));
    QCOMPARE(tips.geometry(), design);

    // Its frame put where the client was asked to go, however late: the manager's doing.
    QWidget late;
    platform::Placement latePlacement(late, desktop, clock);
    latePlacement.placeClient(design);
    const QMargins enlightenment(0, 23, 0, 0);
    desktop.observe(enlightenment, design);
    now += 5s;
    desktop.observe(enlightenment, design.translated(0, 23));
    QCOMPARE(late.geometry(), design.translated(0, -23));
}

QTEST_MAIN(TestPlacement)

#include "tst_placement.moc"
