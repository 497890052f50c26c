// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../../support/fakedesktop.h"
#include "platform/placement/placement.h"

#include <QTest>
#include <QWidget>
#include <array>
#include <climits>

// How a window manager places a client asked to go to a place, after the map and at it: the client
// where asked (honest), its frame there (pekwm, i3), its border's corner there (bspwm, cwm), one
// pixel off at the map only (Window Maker, evilwm), its frame low at the map and kept below the
// screen's top (afterstep), off by its border at the map and by its frame after it (lwm), further
// off each time, or nearer each time but never there (neither seen: the bounds on the corrections).
enum class Manager {
    honest,
    frameAtRequest,
    borderAtRequest,
    offByOneAtMap,
    clampedAtTheTop,
    frameAtRequestAfterMap,
    alwaysElsewhere,
    nearerEachTime
};
Q_DECLARE_METATYPE(Manager)

namespace {

QPoint placed(Manager manager, const QPoint &request, const QMargins &frame, bool atMap)
{
    static int elsewhere = 0;
    if (atMap)
        elsewhere = 0;
    switch (manager) {
    case Manager::clampedAtTheTop:
        if (atMap)
            return request + QPoint(0, 41);
        return {request.x(), std::max(request.y(), frame.top())};
    case Manager::frameAtRequestAfterMap:
        return request +
               (atMap ? QPoint(frame.left(), frame.left()) : QPoint(frame.left(), frame.top()));
    case Manager::nearerEachTime: {
        static constexpr std::array offsets{40, 30, 22, 16, 12, 9, 7, 6};
        return request + QPoint(0, offsets.at(static_cast<std::size_t>(elsewhere++)));
    }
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

// The countdown window's outer box on 1024 x 768, and the client area its fields need.
const QRect centred(291, 275, 441, 218);
const QSize content(404, 104);

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outerBox_data();
    void outerBox();
    void clientArea();
    void clientAreaShiftedBeforeTheMap();
    void answeredOtherwiseThanTheMap_data();
    void answeredOtherwiseThanTheMap();
    void staleReportsWaitForTheAnswer();
    void movedByHandStaysMoved();
    void framesNoManagerDrawsAreIgnored_data();
    void framesNoManagerDrawsAreIgnored();
};

void TestPlacement::outerBox_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QMargins>("answered"); // before the map
    QTest::addColumn<QMargins>("frame");    // at the map
    QTest::addColumn<QRect>("client");
    QTest::addColumn<int>("corrections");
    // What the window tells the desktop of the manager's offset at the map, for later windows:
    // only an offset within the frame, which a manager's gravity makes.
    QTest::addColumn<QList<QPoint>>("mapOffsets");

    const QMargins openbox(1, 20, 1, 1);
    const QList<QPoint> none{};
    QTest::newRow("frame told before the map")
        << Manager::honest << openbox << openbox << QRect(292, 295, 439, 197) << 0 << none;
    QTest::newRow("frame told at the map") << Manager::honest << QMargins() << QMargins(0, 41, 0, 0)
                                           << QRect(291, 316, 441, 177) << 1 << none;
    QTest::newRow("frame measured, placed at the request")
        << Manager::frameAtRequest << QMargins() << QMargins(2, 18, 2, 2)
        << QRect(293, 293, 437, 198) << 1 << QList<QPoint>{{2, 18}};
    QTest::newRow("border only, placed at the request")
        << Manager::borderAtRequest << QMargins() << QMargins(1, 1, 1, 1)
        << QRect(292, 276, 439, 216) << 1 << QList<QPoint>{{1, 1}};
    QTest::newRow("one pixel off at the map only")
        << Manager::offByOneAtMap << QMargins(1, 24, 1, 1) << QMargins(1, 24, 1, 1)
        << QRect(292, 299, 439, 193) << 2 << QList<QPoint>{{1, 1}};
    QTest::newRow("further off each time: twice, then left alone")
        << Manager::alwaysElsewhere << openbox << openbox << QRect(297, 330, 439, 197) << 2 << none;
    // Five: enough for a manager that clamps the first requests, few enough not to be seen.
    QTest::newRow("nearer each time, never there: five times, then left alone")
        << Manager::nearerEachTime << openbox << openbox << QRect(292, 292, 439, 197) << 5 << none;
}

// The outer box ends at 291, 275, 441 x 218 on 1024 x 768 however the manager tells its frame
// and wherever it first puts the client; each correction is a request the manager answers, made
// until the manager's offset has grown twice running, and a few at most.
void TestPlacement::outerBox()
{
    QFETCH(Manager, manager);
    QFETCH(QMargins, answered);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    QFETCH(int, corrections);
    QFETCH(QList<QPoint>, mapOffsets);

    FakeDesktop desktop;
    desktop.frame = answered;
    QWidget window;
    platform::Placement placement(window, desktop);
    placement.placeOuter(centred, content);
    QCOMPARE(desktop.frameRequests, 1);
    QCOMPARE(desktop.fixedAtRequest, QSize(441, 218));
    // A window of fixed size offers the manager nothing to resize, and floats as any other.
    QCOMPARE(desktop.notResizable.size(), 1);
    QVERIFY(desktop.floating.isEmpty());
    QVERIFY(desktop.observe);

    // The manager answers every request the window makes, the map first.
    QRect request = window.geometry();
    QRect shown(placed(manager, request.topLeft(), frame, true), request.size());
    int requests = 0;
    for (int step = 0; step < 10; ++step) {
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
    QCOMPARE(desktop.mapOffsets, mapOffsets);
}

// A window placed by its client area keeps its size and goes back to its place, whatever frame
// no manager draws it is told meanwhile.
void TestPlacement::clientArea()
{
    FakeDesktop desktop;
    QWidget window;
    platform::Placement placement(window, desktop);
    const QRect design(87, 54, 361, 201);
    placement.placeClient(design);
    QCOMPARE(window.geometry(), design);
    QCOMPARE(desktop.fixedAtRequest, QSize()); // not fixed
    // Floating at its place under tiling managers, and resizable.
    QCOMPARE(desktop.floating.size(), 1);
    QVERIFY(desktop.notResizable.isEmpty());
    // Static gravity forgotten: the client 9 pixels low, as fvwm puts it.
    desktop.observe(QMargins(5, 23, 5, 5), design.translated(0, 9));
    QCOMPARE(window.geometry(), design.translated(0, -9));
    QCOMPARE(desktop.mapOffsets, QList<QPoint>{QPoint(0, 9)});
    desktop.observe(QMargins(5, 23, 5, 5), design);
    QCOMPARE(window.geometry(), design.translated(0, -9));
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    // A frame no manager draws changes nothing: a side below zero, more than the screen.
    for (const QMargins &absurd : {QMargins(5, -1, 5, 5), QMargins(5, 23, 5, 5000),
                                   QMargins(1100, 23, 5, 5), QMargins(5, 800, 5, 5)}) {
        desktop.observe(absurd, design);
        QCOMPARE(placement.frame(), QMargins(5, 23, 5, 5));
        QCOMPARE(window.geometry(), design.translated(0, -9));
    }
}

// Where the manager will put the client off its request, as a probe of the same manager showed
// (a border's corner at the request: dwm, bspwm), the client is asked for that much the other
// way before the map, so that it is in its place from its first frame.
void TestPlacement::clientAreaShiftedBeforeTheMap()
{
    FakeDesktop desktop;
    desktop.shift = QPoint(1, 1);
    QWidget window;
    platform::Placement placement(window, desktop);
    const QRect design(87, 54, 361, 201);
    placement.placeClient(design);
    QCOMPARE(window.geometry(), design.translated(-1, -1));
    // Where the manager put it, it stays: no correction follows.
    desktop.observe(QMargins(1, 1, 1, 1), design);
    QCOMPARE(window.geometry(), design.translated(-1, -1));
}

void TestPlacement::answeredOtherwiseThanTheMap_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("corrections");
    QTest::newRow("kept below the screen's top")
        << Manager::clampedAtTheTop << QMargins(1, 29, 1, 1) << 3;
    QTest::newRow("frame at the request after the map")
        << Manager::frameAtRequestAfterMap << QMargins(7, 20, 7, 7) << 2;
}

// A manager that answers a correction otherwise than it placed the window at the map: afterstep
// puts the tips window 41 pixels low at the map and keeps the frame below the screen's top, so
// that the first correction lands short of the place; lwm puts the client off by its border at
// the map and its frame at the request after it. The next requests get there.
void TestPlacement::answeredOtherwiseThanTheMap()
{
    QFETCH(Manager, manager);
    QFETCH(QMargins, frame);
    QFETCH(int, corrections);
    FakeDesktop desktop;
    QWidget window;
    platform::Placement placement(window, desktop);
    const QRect design(87, 54, 361, 201);
    placement.placeClient(design);
    QRect shown(placed(manager, design.topLeft(), frame, true), design.size());
    int requests = 0;
    for (QRect request = window.geometry(); requests < 10; ++requests) {
        desktop.observe(frame, shown);
        if (window.geometry() == request)
            break;
        request = window.geometry();
        shown = QRect(placed(manager, request.topLeft(), frame, false), request.size());
    }
    QCOMPARE(shown, design);
    QCOMPARE(requests, corrections);
}

// What the manager tells before it has answered a correction is older than the correction: the
// client where it was, or only part of the change, moves nothing.
void TestPlacement::staleReportsWaitForTheAnswer()
{
    FakeDesktop desktop;
    QWidget window;
    platform::Placement placement(window, desktop);
    placement.placeOuter(centred, content);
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
    placement.placeOuter(centred, content);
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

enum class Told { beforeTheMap, atTheMap, late, churning };
Q_DECLARE_METATYPE(Told)

void TestPlacement::framesNoManagerDrawsAreIgnored_data()
{
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<Told>("told");
    QTest::addColumn<QRect>("client");

    // Where the client stands with no frame told, and with openbox's, told before the map.
    const QRect alone = centred;
    const QRect inOpenbox(292, 295, 439, 197);
    // What the frame watch reads from _NET_FRAME_EXTENTS: -1 sent as a count; 2^31 - 1, in the
    // device-independent pixels of a ratio of 1 and of 0.5; 5000 pixels; and the frame window of
    // a manager that publishes none, thousands of pixels large.
    struct Absurd
    {
        const char *name = nullptr;
        QMargins frame;
    };
    const Absurd absurd[] = {
        {"a side of -1", QMargins(1, 20, 1, -1)},
        {"a side of 2^31 - 1", platform::logicalFrame(QMargins(1, 20, 1, INT_MAX), 1)},
        {"2^31 - 1 at ratio 0.5", platform::logicalFrame(QMargins(INT_MAX, 20, 1, 1), 0.5)},
        {"a side of 5000", QMargins(1, 20, 1, 5000)},
        {"a frame window thousands of pixels large", QMargins(2400, 1800, 2400, 1800)},
        {"wider than the fields leave room for", QMargins(19, 20, 19, 1)},
        {"higher than the fields leave room for", QMargins(1, 100, 1, 15)},
    };
    for (const auto &row : absurd) {
        QTest::addRow("%s, before the map", row.name) << row.frame << Told::beforeTheMap << alone;
        QTest::addRow("%s, at the map", row.name) << row.frame << Told::atTheMap << alone;
        QTest::addRow("%s, after the window stood in place", row.name)
            << row.frame << Told::late << inOpenbox;
        QTest::addRow("%s, churning", row.name) << row.frame << Told::churning << inOpenbox;
    }
    // The largest frame that leaves room for the fields is one a manager may draw.
    QTest::newRow("just room for the fields, before the map")
        << QMargins(18, 22, 19, 92) << Told::beforeTheMap << QRect(309, 297, 404, 104);
    QTest::newRow("just room for the fields, after the window stood in place")
        << QMargins(18, 22, 19, 92) << Told::late << QRect(309, 297, 404, 104);
}

// A frame no window manager draws is ignored whenever it is told, as if nothing had been: the
// client keeps the whole outer box, or the place and size that the frame known before gave it.
void TestPlacement::framesNoManagerDrawsAreIgnored()
{
    QFETCH(QMargins, frame);
    QFETCH(Told, told);
    QFETCH(QRect, client);

    using namespace std::chrono_literals;
    auto now = std::chrono::steady_clock::time_point();
    FakeDesktop desktop;
    desktop.frame = told == Told::beforeTheMap ? frame : QMargins();
    if (told == Told::late || told == Told::churning)
        desktop.frame = QMargins(1, 20, 1, 1);
    QWidget window;
    platform::Placement placement(window, desktop, [&now] { return now; });
    placement.placeOuter(centred, content);
    // A manager that leaves the client where it was asked to go, and tells its frame again at the
    // map, or only then.
    const QMargins atMap = told == Told::atTheMap ? frame : desktop.frame;
    desktop.observe(atMap, window.geometry());
    desktop.observe(atMap, window.geometry());
    const QMargins before = placement.frame();
    if (told == Told::late) {
        now += 500ms;
        desktop.observe(frame, window.geometry());
        desktop.observe(frame, window.geometry());
    } else if (told == Told::churning) {
        for (int change = 0; change < 41; ++change) {
            now += 50ms;
            desktop.observe(change % 2 == 0 ? frame : before, window.geometry());
        }
    }
    QCOMPARE(window.geometry(), client);
    QCOMPARE(window.minimumSize(), client.size());
    QCOMPARE(window.maximumSize(), client.size());
}

QTEST_MAIN(TestPlacement)

#include "tst_placement.moc"
