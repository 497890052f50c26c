// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"
#include "platform/process/closing.h"
#include "platform/widgets/picture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <map>

using namespace Qt::StringLiterals;
using app::FrmRovescia;

namespace {

// Counts the paint and close events a widget gets.
class EventCounter : public QObject
{
public:
    int paints = 0;
    int closes = 0;
    int updateRequests = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::Close)
            ++closes;
        if (event->type() == QEvent::UpdateRequest)
            ++updateRequests;
        return false;
    }
};

bool timerActive(const FrmRovescia &window)
{
    return countdownTimer(window)->isActive();
}

} // namespace

class TestFrmRovescia : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void outerGeometry_data();
    void outerGeometry();
    void controlsInPaintOrder();
    void labelsStandAtTheirDesignPlaces_data();
    void labelsStandAtTheirDesignPlaces();
    void tilesStandOnTheDesignGrid_data();
    void tilesStandOnTheDesignGrid();
    void lastTileColumnCutOffAndIconSizes();
    void startShowsTheDrawnTime();
    void tickRepaintsOnlyChangedFields();
    void tickPaintsEachChangedFieldAtOnceOnItsOwn();
    void countReachingZeroEndsWithoutCloseRequest();
    void closing_data();
    void closing();
    void colora_data();
    void colora();
};

void TestFrmRovescia::init()
{
    setUp();
}

void TestFrmRovescia::cleanup()
{
    tearDown();
}

void TestFrmRovescia::outerGeometry_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QMargins>("afterMap"); // the frame as the window manager tells it then
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<QRect>("client");

    QTest::newRow("1024x768, no window manager")
        << QRect(0, 0, 1024, 768) << QMargins() << QMargins() << 4372.0f << 4125.0f
        << QRect(291, 275, 441, 218);
    QTest::newRow("1024x768, frame around the client")
        << QRect(0, 0, 1024, 768) << QMargins(1, 22, 1, 5) << QMargins(1, 22, 1, 5) << 4372.0f
        << 4125.0f << QRect(292, 297, 439, 191);
    QTest::newRow("1024x768, frame learned after the map")
        << QRect(0, 0, 1024, 768) << QMargins() << QMargins(0, 41, 0, 0) << 4372.0f << 4125.0f
        << QRect(291, 316, 441, 177);
    QTest::newRow("odd difference loses the half")
        << QRect(0, 0, 1023, 767) << QMargins() << QMargins() << 4365.0f << 4117.0f
        << QRect(291, 274, 441, 218);
    QTest::newRow("larger than the screen: floor of a negative half")
        << QRect(0, 0, 440, 218) << QMargins() << QMargins() << -8.0f << 0.0f
        << QRect(-1, 0, 441, 218);
    // A tall title bar that cuts the caption is a manager's (ctwm's); the largest frame that
    // leaves the fields whole is taken, and a higher one is no manager's, and is ignored.
    QTest::newRow("a title bar that cuts the caption")
        << QRect(0, 0, 1024, 768) << QMargins() << QMargins(6, 45, 6, 6) << 4372.0f << 4125.0f
        << QRect(297, 320, 429, 167);
    QTest::newRow("a frame that leaves the fields whole")
        << QRect(0, 0, 1024, 768) << QMargins() << QMargins(0, 114, 0, 0) << 4372.0f << 4125.0f
        << QRect(291, 389, 441, 104);
    QTest::newRow("a frame that would cut the fields")
        << QRect(0, 0, 1024, 768) << QMargins(0, 115, 0, 0) << QMargins(0, 115, 0, 0) << 4372.0f
        << 4125.0f << QRect(291, 275, 441, 218);
    QTest::newRow("a frame that would cut the tenths")
        << QRect(0, 0, 1024, 768) << QMargins() << QMargins(19, 20, 19, 1) << 4372.0f << 4125.0f
        << QRect(291, 275, 441, 218);
    QTest::newRow("primary monitor right of another")
        << QRect(1920, 0, 1280, 1024) << QMargins() << QMargins(1, 20, 1, 1) << 6292.0f << 6045.0f
        << QRect(1920 + 419 + 1, 403 + 20, 439, 197);
}

// The load handler sets the outer size from the tiles and centres it; the window manager's frame
// comes out of the client area.
void TestFrmRovescia::outerGeometry()
{
    QFETCH(QRect, screen);
    QFETCH(QMargins, frame);
    QFETCH(QMargins, afterMap);
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(QRect, client);

    desktop.screen = screen;
    desktop.frame = frame;
    FrmRovescia &window = forms->frmRovescia();
    QVERIFY(desktop.observe);
    // A manager that leaves the client where it was asked to go.
    desktop.observe(afterMap, window.geometry());
    desktop.observe(afterMap, window.geometry());

    QCOMPARE(window.outerWidth(), 6615.0f);
    QCOMPARE(window.outerHeight(), 3270.0f);
    QCOMPARE(window.outerLeft(), left);
    QCOMPARE(window.outerTop(), top);
    QCOMPARE(window.geometry(), client);
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(desktop.frameRequests, 1);
    QCOMPARE(desktop.fixedAtRequest, QSize(441, 218)); // the whole outer size
    QCOMPARE(window.windowTitle(), u"CountDown"_s);
    const auto flags = window.windowFlags();
    QCOMPARE(window.windowType(), Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void TestFrmRovescia::controlsInPaintOrder()
{
    FrmRovescia &window = forms->frmRovescia();
    QStringList order;
    for (QObject *child : window.children()) {
        if (child->isWidgetType())
            order << child->objectName();
    }
    QStringList expected;
    for (int i = 0; i < 14; ++i)
        expected << u"Image1(%1)"_s.arg(i);
    expected << u"lblGiorni"_s << u"lblOre"_s << u"lblMinuti"_s << u"lblSecondi"_s
             << u"lblTarghetta(0)"_s << u"lblTarghetta(1)"_s << u"lblTarghetta(2)"_s
             << u"lblTarghetta(4)"_s << u"lblTarghetta(3)"_s << u"lblDecimi"_s << u"Label6"_s
             << u"Label2"_s << u"Label3"_s << u"Label4"_s << u"Label5"_s << u"Label1"_s;
    QCOMPARE(order, expected);
}

void TestFrmRovescia::labelsStandAtTheirDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The design's twips at 15 to the pixel. Each frame but the tenths' has its field's rectangle;
    // the tenths' is larger, its digit 45 twips in from the left and 120 down from the top.
    QTest::newRow("days") << u"lblGiorni"_s << QRect(27, 63, 81, 41);
    QTest::newRow("hours") << u"lblOre"_s << QRect(158, 63, 57, 41);
    QTest::newRow("minutes") << u"lblMinuti"_s << QRect(226, 63, 57, 41);
    QTest::newRow("seconds") << u"lblSecondi"_s << QRect(295, 63, 57, 41);
    QTest::newRow("tenths") << u"lblDecimi"_s << QRect(374, 71, 25, 33);
    QTest::newRow("days' frame") << u"Label2"_s << QRect(27, 63, 81, 41);
    QTest::newRow("hours' frame") << u"Label3"_s << QRect(158, 63, 57, 41);
    QTest::newRow("minutes' frame") << u"Label4"_s << QRect(226, 63, 57, 41);
    QTest::newRow("seconds' frame") << u"Label5"_s << QRect(295, 63, 57, 41);
    QTest::newRow("tenths' frame") << u"Label6"_s << QRect(371, 63, 33, 41);
    QTest::newRow("caption") << u"Label1"_s << QRect(64, 128, 320, 46);
}

void TestFrmRovescia::labelsStandAtTheirDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    const QWidget *label = forms->frmRovescia().findChild<QWidget *>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
}

void TestFrmRovescia::tilesStandOnTheDesignGrid_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<QRect>("geometry");
    // The form's grid, left to right: a column every 960 twips (64 pixels), one more than a tile's
    // width, and a row every 1440 (96), one less than its height.
    constexpr int grid[2][7] = {{13, 1, 2, 3, 4, 5, 12}, {6, 7, 8, 9, 10, 11, 0}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 7; ++column) {
            const int tile = grid[row][column];
            QTest::addRow("Image1(%d)", tile) << tile << QRect(column * 64, row * 96, 63, 97);
        }
}

void TestFrmRovescia::tilesStandOnTheDesignGrid()
{
    QFETCH(int, tile);
    QFETCH(QRect, geometry);
    FrmRovescia &window = forms->frmRovescia();
    auto *image = window.findChild<platform::Picture *>(u"Image1(%1)"_s.arg(tile));
    QVERIFY(image);
    QCOMPARE(image->geometry(), geometry);
    QCOMPARE(image->picture().size(), QSize(63, 97));
}

void TestFrmRovescia::lastTileColumnCutOffAndIconSizes()
{
    FrmRovescia &window = forms->frmRovescia();
    for (int tile : {12, 0}) {
        const QRect geometry = window.findChild<QWidget *>(u"Image1(%1)"_s.arg(tile))->geometry();
        QVERIFY(geometry.right() >= window.width());
    }
    QCOMPARE(iconSizes(window), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

void TestFrmRovescia::startShowsTheDrawnTime()
{
    FrmRovescia &window = forms->frmRovescia();
    QCOMPARE(fieldTexts(window), (QStringList{u"7"_s, u"1"_s, u"45"_s, u"00"_s, u"0"_s}));
    // Every tenth of a second, to the millisecond: a coarse timer may come 5 ms early or late.
    const QTimer *timer = countdownTimer(window);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!timer->isSingleShot());
    tick(window);
    QCOMPARE(fieldTexts(window), (QStringList{u"007"_s, u"01"_s, u"44"_s, u"59"_s, u"9"_s}));
    tick(window);
    QCOMPARE(fieldTexts(window), (QStringList{u"007"_s, u"01"_s, u"44"_s, u"59"_s, u"8"_s}));
}

// A tick that changes only the tenths repaints the tenths and what lies under them, not the other
// fields or the caption.
void TestFrmRovescia::tickRepaintsOnlyChangedFields()
{
    FrmRovescia &window = forms->frmRovescia();
    tick(window); // from the start's unpadded texts to the tick's form
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    std::map<QString, EventCounter> counters;
    const QStringList quiet{u"lblGiorni"_s, u"lblOre"_s, u"lblMinuti"_s, u"lblSecondi"_s,
                            u"Label1"_s,    u"Label2"_s, u"Image1(13)"_s};
    for (const QString &name : quiet + QStringList{u"lblDecimi"_s})
        window.findChild<QWidget *>(name)->installEventFilter(&counters[name]);
    QCoreApplication::processEvents();
    for (auto &[name, counter] : counters)
        counter.paints = 0;

    tick(window);
    QTRY_VERIFY(counters[u"lblDecimi"_s].paints > 0);
    QCoreApplication::processEvents();
    for (const QString &name : quiet)
        QVERIFY2(counters[name].paints == 0, qPrintable(name));
}

// A tick that borrows a second paints the tenths and the seconds before it returns, each in a
// repaint of its own (flushed together they would reach the X server as the box around both), and
// asks the event loop for nothing more.
void TestFrmRovescia::tickPaintsEachChangedFieldAtOnceOnItsOwn()
{
    FrmRovescia &window = forms->frmRovescia();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 10; ++i) // from the start's tenths, 0, down to 0 again
        tick(window);
    QCoreApplication::processEvents();
    QCOMPARE(fieldTexts(window).last(), u"0"_s);

    EventCounter tenths, seconds, minutes, repaints;
    window.findChild<QWidget *>(u"lblDecimi"_s)->installEventFilter(&tenths);
    window.findChild<QWidget *>(u"lblSecondi"_s)->installEventFilter(&seconds);
    window.findChild<QWidget *>(u"lblMinuti"_s)->installEventFilter(&minutes);
    window.installEventFilter(&repaints);
    tick(window);

    QCOMPARE(tenths.paints, 1);
    QCOMPARE(seconds.paints, 1);
    QCOMPARE(minutes.paints, 0);
    QCOMPARE(repaints.updateRequests, 2);
    // and leaves the event loop nothing to paint: a posted request would wake it again
    QCoreApplication::processEvents();
    QCOMPARE(repaints.updateRequests, 2);
    QCOMPARE(tenths.paints, 1);
}

void TestFrmRovescia::countReachingZeroEndsWithoutCloseRequest()
{
    setStart(QTime(23, 59, 59), 0, 0, 1); // the smallest start: one second
    FrmRovescia &window = forms->frmRovescia();
    window.show();
    EventCounter counter;
    window.installEventFilter(&counter);

    for (int n = 1; n <= 10; ++n)
        tick(window);
    QCOMPARE(fieldTexts(window), (QStringList{u"000"_s, u"00"_s, u"00"_s, u"00"_s, u"0"_s}));
    QCOMPARE(runtime.endCalls, 0);
    tick(window);
    QCOMPARE(runtime.endCalls, 1);
    QCOMPARE(runtime.endStatus, 0);
    QVERIFY(!timerActive(window));
    QCOMPARE(counter.closes, 0);
    QVERIFY(!forms->hasFrmRicorda());
}

void TestFrmRovescia::closing_data()
{
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<int>("outsideCause");
    QTest::addColumn<bool>("opensTips");

    QTest::newRow("close box or close key") << true << -1 << true;
    QTest::newRow("closed by code") << false << -1 << true;
    QTest::newRow("session ending") << false << int(platform::UnloadMode::appWindows) << false;
    QTest::newRow("termination signal")
        << false << int(platform::UnloadMode::appTaskManager) << false;
}

// Every close is accepted and stops the count; only the user's or the program's own opens tips.
void TestFrmRovescia::closing()
{
    QFETCH(bool, spontaneous);
    QFETCH(int, outsideCause);
    QFETCH(bool, opensTips);

    FrmRovescia &window = forms->frmRovescia();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Not every window manager gives a normal window the focus by itself.
    QCOMPARE(desktop.activated, QStringList{u"frmRovescia"_s});
    desktop.activated.clear();
    if (outsideCause >= 0)
        platform::beginOutsideShutdown(static_cast<std::int16_t>(outsideCause));

    QCloseEvent event;
    if (spontaneous)
        QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(&window, &event);

    QVERIFY(event.isAccepted());
    QVERIFY(!timerActive(window));
    QCOMPARE(forms->hasFrmRicorda(), opensTips);
    // The window manager may leave a window shown from a close handler without the focus.
    QCOMPARE(desktop.activated, opensTips ? QStringList{u"frmRicorda"_s} : QStringList());
    if (opensTips)
        QVERIFY(forms->frmRicorda().isVisible());
}

void TestFrmRovescia::colora_data()
{
    QTest::addColumn<quint32>("col");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("role");
    QTest::newRow("red as BBGGRR")
        << quint32(0x000000FF) << QColor(255, 0, 0) << int(QPalette::WindowText);
    QTest::newRow("blue as BBGGRR")
        << quint32(0x00FF0000) << QColor(0, 0, 255) << int(QPalette::WindowText);
    QTest::newRow("scheme: highlighted text")
        << quint32(0x8000000E) << QColor() << int(QPalette::HighlightedText);
}

// Nothing calls it, but it stays usable: every text of the window takes the colour.
void TestFrmRovescia::colora()
{
    QFETCH(quint32, col);
    QFETCH(QColor, colour);
    QFETCH(int, role);

    FrmRovescia &window = forms->frmRovescia();
    window.Colora(col);
    const QStringList coloured{u"lblGiorni"_s,       u"lblOre"_s,         u"lblMinuti"_s,
                               u"lblSecondi"_s,      u"lblDecimi"_s,      u"Label1"_s,
                               u"lblTarghetta(0)"_s, u"lblTarghetta(4)"_s};
    for (const QString &name : coloured) {
        const QWidget *label = window.findChild<QWidget *>(name);
        QCOMPARE(int(label->foregroundRole()), role);
        if (colour.isValid())
            QCOMPARE(label->palette().color(label->foregroundRole()), colour);
    }
    const QWidget *label6 = window.findChild<QWidget *>(u"Label6"_s);
    if (colour.isValid())
        QCOMPARE(label6->palette().color(label6->backgroundRole()), colour);
    // Untouched by Colora: the frames of the other fields.
    const QWidget *label2 = window.findChild<QWidget *>(u"Label2"_s);
    QCOMPARE(int(label2->foregroundRole()), int(QPalette::WindowText));
}

QTEST_MAIN(TestFrmRovescia)
#include "tst_frmrovescia.moc"
