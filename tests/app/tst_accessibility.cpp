// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the two windows, through Qt's accessibility interfaces.
#include "../support/tips.h"
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *accessible(QWidget &window, const QString &name)
{
    auto *widget = window.findChild<QWidget *>(name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

class TestAccessibility : public QObject, private WindowsFixture
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fieldsAreNamedByTheirPlates_data();
    void fieldsAreNamedByTheirPlates();
    void textsAndButtonsAreReadable_data();
    void textsAndButtonsAreReadable();
    void windowsAreWindowsWithoutDecoration_data();
    void windowsAreWindowsWithoutDecoration();
    void pictureBoxesSayWhatTheyAre();
    void newTipsAreAnnounced();
    void theActiveWindowIsToldOnce_data();
    void theActiveWindowIsToldOnce();
    void ticksTellNothing();
};

void TestAccessibility::init()
{
    setUp();
}

void TestAccessibility::cleanup()
{
    tearDown();
}

void TestAccessibility::fieldsAreNamedByTheirPlates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("days") << u"lblGiorni"_s << u"Giorni"_s;
    QTest::newRow("hours") << u"lblOre"_s << u"Ore"_s;
    QTest::newRow("minutes") << u"lblMinuti"_s << u"Minuti"_s;
    QTest::newRow("seconds") << u"lblSecondi"_s << u"Secondi"_s;
    QTest::newRow("tenths") << u"lblDecimi"_s << u"Decimi"_s;
}

void TestAccessibility::fieldsAreNamedByTheirPlates()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    app::FrmRovescia &window = forms->frmRovescia();
    QAccessibleInterface *iface = accessible(window, field);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    const QString digits = window.findChild<platform::Field *>(field)->text();
    // Screen readers read a label by its name: plate and digits, as they are now.
    QCOMPARE(iface->text(QAccessible::Name), name + u' ' + digits);
    QCOMPARE(iface->text(QAccessible::Value), digits);
    // The bridge to AT-SPI hands screen readers the number through the value interface.
    QAccessibleValueInterface *value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), digits.toInt());
    QCOMPARE(value->minimumValue().toInt(), 0);
    // A reader walking the tree from the window meets the field.
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(top->indexOfChild(iface) >= 0);
}

void TestAccessibility::textsAndButtonsAreReadable_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("countdown caption")
        << false << u"Label1"_s << QAccessible::StaticText
        << u"Calcolo logaritmico del tempo mancante alla Sua dipartita"_s;
    QTest::newRow("tips heading") << true << u"Label1"_s << QAccessible::StaticText
                                  << u"Non tutti sanno che..."_s;
    QTest::newRow("tip text") << true << u"lblTipText"_s << QAccessible::StaticText
                              << expectedTips().constFirst();
    QTest::newRow("OK button") << true << u"cmdOK"_s << QAccessible::Button << u"OK"_s;
    QTest::newRow("next button, without the access key's ampersand")
        << true << u"cmdNextTip"_s << QAccessible::Button << u"Successivo"_s;
}

void TestAccessibility::textsAndButtonsAreReadable()
{
    QFETCH(bool, tips);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QWidget &window = tips ? static_cast<QWidget &>(forms->frmRicorda())
                           : static_cast<QWidget &>(forms->frmRovescia());
    QAccessibleInterface *iface = accessible(window, control);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibility::windowsAreWindowsWithoutDecoration_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("children");
    // Five fields, five plates and the caption; in the tips window the buttons and the pictures.
    QTest::newRow("countdown") << false << QAccessible::Window << u"CountDown"_s << 11;
    QTest::newRow("tips") << true << QAccessible::Dialog << u"Suggerimento del giorno"_s << 4;
}

void TestAccessibility::windowsAreWindowsWithoutDecoration()
{
    QFETCH(bool, tips);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, caption);
    QFETCH(int, children);
    QWidget &window = tips ? static_cast<QWidget &>(forms->frmRicorda())
                           : static_cast<QWidget &>(forms->frmRovescia());
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(top);
    QCOMPARE(top->role(), role);
    QCOMPARE(top->text(QAccessible::Name), caption);
    QCOMPARE(top->childCount(), children);
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface *child = top->child(i);
        QVERIFY(child);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(),
                 qPrintable(child->object()->objectName()));
        QCOMPARE(top->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), &window);
    }
    // The tiles and the frames around the fields are not among them.
    for (QWidget *control : window.findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (name.startsWith(u"Image1(") || (name.startsWith(u"Label") && name != u"Label1"))
            QCOMPARE(top->indexOfChild(QAccessible::queryAccessibleInterface(control)), -1);
    }
}

void TestAccessibility::pictureBoxesSayWhatTheyAre()
{
    app::FrmRicorda &window = forms->frmRicorda();
    QAccessibleInterface *panel = accessible(window, u"Picture1"_s);
    QAccessibleInterface *bulb = accessible(window, u"Picture2"_s);
    QVERIFY(panel && bulb);
    QCOMPARE(panel->role(), QAccessible::Pane);
    QCOMPARE(panel->text(QAccessible::Name), u"Non tutti sanno che..."_s);
    QCOMPARE(bulb->role(), QAccessible::Graphic);
    QCOMPARE(bulb->text(QAccessible::Name), u"Lampadina"_s);
    // The panel reads as its heading and the labels in it: the tip once, from its label.
    QVERIFY(panel->text(QAccessible::Description).isEmpty());
    // The next button tells which tip it moved to.
    QAccessibleInterface *next = accessible(window, u"cmdNextTip"_s);
    window.findChild<QPushButton *>(u"cmdNextTip"_s)->click();
    QCOMPARE(next->text(QAccessible::Description), expectedTips().at(1));
}

namespace {

// A screen reader listening: Qt's accessibility switched on, as its bridge switches it on when a
// reader appears on the bus, and every event the program raises for the reader recorded instead
// of sent, with the name of its object as the reader would read it then. Qt's own tests listen
// the same way.
struct ScreenReader
{
    struct Heard
    {
        QAccessible::Event type;
        QObject *object;
        QString name;
        // For a change of states: whether it is one of the window's being active.
        bool activation = false;
    };
    static inline QList<Heard> heard;

    ScreenReader()
    {
        heard.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            QAccessibleInterface *iface = event->accessibleInterface();
            const bool activation =
                event->type() == QAccessible::StateChanged &&
                static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active;
            heard.append({event->type(), event->object(),
                          iface ? iface->text(QAccessible::Name) : QString(), activation});
        });
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~ScreenReader()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    // What was heard of that kind, by the names of the objects then.
    static QStringList names(QAccessible::Event type)
    {
        QStringList found;
        for (const Heard &event : heard)
            if (event.type == type)
                found << event.name;
        return found;
    }
};

// The notification a screen reader is shown in the window, if any.
QAccessibleInterface *notification(QWidget &window)
{
    for (QObject *child : window.children()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        if (iface && iface->role() == QAccessible::Notification)
            return iface;
    }
    return nullptr;
}

} // namespace

void TestAccessibility::newTipsAreAnnounced()
{
    app::FrmRicorda &window = forms->frmRicorda();
    auto *next = window.findChild<QPushButton *>(u"cmdNextTip"_s);
    // Every tip after the first, one for each press.
    const QStringList tips = expectedTips().mid(1);
    QVERIFY(!tips.isEmpty());
    const ScreenReader reader;
    for (const QString &tip : tips) {
        next->click();
        // A reader speaks a notification's name as it shows, wherever the focus is (what Orca
        // makes of it is heard in tests/e2e/orca.sh).
        QAccessibleInterface *shown = notification(window);
        QVERIFY(shown);
        QCOMPARE(shown->text(QAccessible::Name), tip);
        QCOMPARE(shown->parent()->role(), QAccessible::Application);
    }
    // Each tip shown once, as it came, by the notification.
    QCOMPARE(ScreenReader::names(QAccessible::ObjectShow), tips);
    for (const ScreenReader::Heard &event : ScreenReader::heard)
        if (event.type == QAccessible::ObjectShow)
            QCOMPARE(QAccessible::queryAccessibleInterface(event.object)->role(),
                     QAccessible::Notification);
    // Not a control of the window: nobody meets it walking through it.
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < top->childCount(); ++i)
        QVERIFY(top->child(i)->role() != QAccessible::Notification);
}

void TestAccessibility::theActiveWindowIsToldOnce_data()
{
    QTest::addColumn<bool>("readerFirst");
    QTest::newRow("a reader already listening") << true;
    // Qt's bridge reaches the accessibility bus only once the event loop runs: on a loaded
    // machine the window may be active by then.
    QTest::newRow("a reader listening only once the window is active") << false;
}

void TestAccessibility::theActiveWindowIsToldOnce()
{
    QFETCH(bool, readerFirst);
    app::FrmRovescia &window = forms->frmRovescia();
    std::optional<ScreenReader> reader;
    if (readerFirst)
        reader.emplace();
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (!readerFirst)
        reader.emplace();
    auto told = [&window] {
        return std::count_if(ScreenReader::heard.cbegin(), ScreenReader::heard.cend(),
                             [&window](const ScreenReader::Heard &event) {
                                 return event.activation && event.object == &window;
                             });
    };
    QTRY_COMPARE(told(), 1);
    // Once the event loop has turned again, nothing more.
    QCoreApplication::processEvents();
    QCOMPARE(told(), 1);
}

void TestAccessibility::ticksTellNothing()
{
    app::FrmRovescia &window = forms->frmRovescia();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The digits are read when a reader asks; a tick tells nothing, even while one listens.
    const ScreenReader reader;
    // What the reader is told as it comes (the active window) is none of the ticks'.
    QCoreApplication::processEvents();
    ScreenReader::heard.clear();
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < 25; ++i)
        tick(window);
    QCoreApplication::processEvents();
    QCOMPARE(ScreenReader::heard.size(), 0);
    // Where Am I on the window reads its fields as they are now.
    const QStringList texts = fieldTexts(window);
    QCOMPARE(top->text(QAccessible::Description),
             u"Giorni %1, Ore %2, Minuti %3, Secondi %4, Decimi %5"_s.arg(
                 texts[0], texts[1], texts[2], texts[3], texts[4]));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
