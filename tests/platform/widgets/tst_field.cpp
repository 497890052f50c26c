// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A field that keeps its looks must look exactly like one that paints every text afresh, and
// like the label it stands in for; so must a border like a framed label. CTest runs this at
// device pixel ratios 1, 1.5 and 2.
#include "platform/widgets/border.h"
#include "platform/widgets/field.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/twips.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A picture with no two neighbouring pixels alike, so that a background copied one pixel off, or
// resampled, shows.
QPixmap pattern()
{
    QImage image(70, 50, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y) % 256));
    }
    return QPixmap::fromImage(image);
}

// The countdown's tenths in small: a tile under the field, a border over it whose bottom edge
// lies inside the field, the window's background in the strip beside the tile.
struct Scene
{
    QWidget window;
    platform::Picture *tile = new platform::Picture(&window);
    platform::Field *field = new platform::Field(&window);
    platform::Border *frame = new platform::Border(&window);

    explicit Scene(int keptLooks)
    {
        window.setFixedSize(80, 50);
        tile->setGeometry(0, 0, 63, 50);
        tile->setPicture(pattern());
        field->setGeometry(50, 8, 25, 33);
        field->setKeptLooks(keptLooks);
        QFont font = field->font();
        font.setPixelSize(21);
        font.setItalic(true);
        field->setFont(font);
        QPalette palette = field->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        field->setPalette(palette);
        frame->setGeometry(47, 0, 33, 41);
        window.show();
    }
};

QImage look(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool wholeRatio(const QWidget &widget)
{
    return platform::isWholeRatio(widget.devicePixelRatioF());
}

// Counts what reaches a widget: paint events, and requests to the event loop for painting or
// laying out.
class Requests : public QObject
{
public:
    int paints = 0;
    int requests = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::LayoutRequest)
            ++requests;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptLooksAreThePaintedLooks_data();
    void keptLooksAreThePaintedLooks();
    void looksFollowChanges_data();
    void looksFollowChanges();
    void paintsAsALabelDoes_data();
    void paintsAsALabelDoes();
    void newTextIsPaintedAtOnceAndAsksNothing();
    void heldRepaintsComeLastChangedFirst();
    void borderPaintsAsAFramedLabel();
    void fieldRepaintsAloneInsideItsBorder();
    void nothingToPaintOnIsSaidOnce();
};

void TestField::keptLooksAreThePaintedLooks_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("kept");
    QTest::newRow("left") << 0 << int(Qt::AlignLeft | Qt::AlignTop) << 10;
    QTest::newRow("centred") << 0 << int(Qt::AlignHCenter | Qt::AlignTop) << 10;
    QTest::newRow("moved down") << 3 << int(Qt::AlignLeft | Qt::AlignTop) << 10;
    QTest::newRow("moved up") << -2 << int(Qt::AlignLeft | Qt::AlignTop) << 10;
    QTest::newRow("more texts than looks kept") << 0 << int(Qt::AlignLeft | Qt::AlignTop) << 3;
}

// Every text, seen for the first time and seen again, looks as the window's own painting of what
// lies under the field with the text over it.
void TestField::keptLooksAreThePaintedLooks()
{
    QFETCH(int, shift);
    QFETCH(int, alignment);
    QFETCH(int, kept);
    Scene keeping(kept);
    Scene painting(0);
    for (Scene *scene : {&keeping, &painting}) {
        scene->field->setBaselineShift(shift);
        scene->field->setAlignment(Qt::Alignment(alignment));
    }
    QVERIFY(QTest::qWaitForWindowExposed(&keeping.window));
    QCOMPARE(keeping.field->testAttribute(Qt::WA_OpaquePaintEvent), wholeRatio(keeping.window));
    QVERIFY(!painting.field->testAttribute(Qt::WA_OpaquePaintEvent));

    for (int round = 0; round < 2; ++round) {
        for (const QString &text : {u"7"_s, u"0"_s, u"1"_s, u"8"_s, u"4"_s, u"10"_s}) {
            keeping.field->setText(text);
            painting.field->setText(text);
            QCOMPARE(look(keeping.window), look(painting.window));
        }
    }
}

void TestField::looksFollowChanges_data()
{
    QTest::addColumn<std::function<void(Scene &)>>("change");
    QTest::newRow("text colour") << std::function([](Scene &scene) {
        QPalette palette = scene.field->palette();
        palette.setColor(QPalette::WindowText, Qt::yellow);
        scene.field->setPalette(palette);
    });
    QTest::newRow("window background") << std::function([](Scene &scene) {
        QPalette palette = scene.window.palette();
        palette.setColor(QPalette::Window, Qt::darkGreen);
        scene.window.setPalette(palette);
    });
    QTest::newRow("font") << std::function([](Scene &scene) {
        QFont font = scene.field->font();
        font.setPixelSize(15);
        scene.field->setFont(font);
    });
    QTest::newRow("place") << std::function([](Scene &scene) { scene.field->move(40, 5); });
    QTest::newRow("size") << std::function([](Scene &scene) { scene.field->resize(30, 40); });
    QTest::newRow("disabled") << std::function(
        [](Scene &scene) { scene.field->setEnabled(false); });
}

// A kept look goes when what it was drawn from changes.
void TestField::looksFollowChanges()
{
    QFETCH(std::function<void(Scene &)>, change);
    Scene keeping(10);
    Scene painting(0);
    QVERIFY(QTest::qWaitForWindowExposed(&keeping.window));
    for (Scene *scene : {&keeping, &painting})
        scene->field->setText(u"3"_s);
    QCOMPARE(look(keeping.window), look(painting.window));
    for (Scene *scene : {&keeping, &painting}) {
        change(*scene);
        scene->field->setText(u"6"_s);
        scene->field->setText(u"3"_s);
    }
    QCOMPARE(look(keeping.window), look(painting.window));
}

void TestField::paintsAsALabelDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::newRow("one digit, left") << u"5"_s << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("two digits, centred") << u"59"_s << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("three digits, centred") << u"147"_s << int(Qt::AlignHCenter | Qt::AlignTop);
}

// The same text, font, colours and alignment give the same pixels as a label's.
void TestField::paintsAsALabelDoes()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    Scene scene(10);
    auto *label = new QLabel(&scene.window);
    label->setGeometry(scene.field->geometry());
    label->setFont(scene.field->font());
    label->setPalette(scene.field->palette());
    label->setAlignment(Qt::Alignment(alignment));
    label->setText(text);
    label->stackUnder(scene.field);
    label->show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));

    scene.field->hide();
    const QImage asLabel = look(scene.window);
    label->hide();
    scene.field->setAlignment(Qt::Alignment(alignment));
    scene.field->setText(text);
    scene.field->show();
    QCOMPARE(look(scene.window), asLabel);
}

// The field is painted before setText() returns; nothing is left for the event loop to do.
void TestField::newTextIsPaintedAtOnceAndAsksNothing()
{
    Scene scene(10);
    scene.field->setText(u"1"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    QCoreApplication::processEvents();
    Requests field;
    Requests window;
    scene.field->installEventFilter(&field);
    scene.window.installEventFilter(&window);

    scene.field->setText(u"2"_s);
    QCOMPARE(field.paints, 1);
    scene.field->setText(u"2"_s);
    QCOMPARE(field.paints, 1);
    window.requests = 0;
    QCoreApplication::processEvents();
    QCOMPARE(window.requests, 0);
    QCOMPARE(field.paints, 1);
}

// A tick writes its fields under a hold: nothing is painted while it writes, then each changed
// field once, on its own, the last changed first.
void TestField::heldRepaintsComeLastChangedFirst()
{
    Scene scene(10);
    auto *seconds = new platform::Field(&scene.window);
    seconds->setGeometry(0, 8, 40, 33);
    seconds->show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    QCoreApplication::processEvents();

    QStringList painted;
    struct Recorder : QObject
    {
        QStringList &painted;
        explicit Recorder(QStringList &list)
            : painted(list)
        {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && qobject_cast<platform::Field *>(watched))
                painted << watched->objectName();
            if (event->type() == QEvent::UpdateRequest)
                painted << u"flush"_s;
            return false;
        }
    } recorder(painted);
    scene.field->setObjectName(u"tenths"_s);
    seconds->setObjectName(u"seconds"_s);
    for (QObject *watched : std::initializer_list<QObject *>{scene.field, seconds, &scene.window})
        watched->installEventFilter(&recorder);
    {
        const platform::Field::Hold hold;
        scene.field->setText(u"9"_s);
        seconds->setText(u"59"_s);
        scene.field->setText(u"8"_s);
        QVERIFY(painted.isEmpty());
    }
    QCOMPARE(painted, (QStringList{u"flush"_s, u"seconds"_s, u"flush"_s, u"tenths"_s}));
    QCoreApplication::processEvents();
    QCOMPARE(painted.size(), 4);
}

void TestField::borderPaintsAsAFramedLabel()
{
    Scene scene(10);
    scene.field->setText(u"8"_s);
    auto *label = new QLabel(&scene.window);
    label->setGeometry(scene.frame->geometry());
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    const QImage withBorder = look(scene.window);
    scene.frame->hide();
    label->show();
    QCOMPARE(look(scene.window), withBorder);
}

// At whole ratios a new text repaints the field alone: the border over it, whose edge crosses it,
// and the tile under it are left as they are on the screen.
void TestField::fieldRepaintsAloneInsideItsBorder()
{
    Scene scene(10);
    scene.field->setText(u"1"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.field->setText(u"3"_s); // the first new text renders what lies below, once
    QCoreApplication::processEvents();
    Requests field;
    Requests border;
    Requests tile;
    scene.field->installEventFilter(&field);
    scene.frame->installEventFilter(&border);
    scene.tile->installEventFilter(&tile);

    scene.field->setText(u"2"_s);
    QCOMPARE(field.paints, 1);
    const int others = wholeRatio(scene.window) ? 0 : 1;
    QCOMPARE(border.paints, others);
    QCOMPARE(tile.paints, others);
}

// Standard error, written into a file of the test's own while it lives.
class CapturedStandardError
{
public:
    CapturedStandardError()
    {
        m_file.open();
        std::fflush(stderr);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStandardError()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    CapturedStandardError(const CapturedStandardError &) = delete;
    CapturedStandardError &operator=(const CapturedStandardError &) = delete;

    QStringList lines()
    {
        std::fflush(stderr);
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    int m_saved = ::dup(STDERR_FILENO);
    QTemporaryFile m_file;
};

// Where a field cannot be painted (an 8-bit display, no memory for the pixels), its painter
// stays inactive: the field paints nothing, says so once, and asks for no repaint at the next
// texts, which would only bring the toolkit's warnings again. Once it can paint again, it does.
void TestField::nothingToPaintOnIsSaidOnce()
{
    Scene scene(10);
    scene.field->setText(u"1"_s);
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.field->setText(u"2"_s); // at whole ratios opaque now, painting its kept looks
    QCoreApplication::processEvents();
    QCOMPARE(scene.field->testAttribute(Qt::WA_OpaquePaintEvent), wholeRatio(scene.window));
    Requests field;
    scene.field->installEventFilter(&field);
    {
        CapturedStandardError standardError;
        // A paint event the window system did not begin: the field's painter cannot start.
        QPaintEvent unpaintable(scene.field->rect());
        for (int paint = 0; paint < 3; ++paint)
            QCoreApplication::sendEvent(scene.field, &unpaintable);
        const QStringList said = standardError.lines().filter(u"nothing can be drawn"_s);
        QCOMPARE(said.size(), 1);
        QCOMPARE(field.paints, 3);
        scene.field->setText(u"3"_s);
        QCOMPARE(field.paints, 3);
    }
    scene.field->repaint(); // as the window system's next expose paints it
    QCOMPARE(field.paints, 4);
    scene.field->setText(u"4"_s);
    QCOMPARE(field.paints, 5);
}

QTEST_MAIN(TestField)
#include "tst_field.moc"
