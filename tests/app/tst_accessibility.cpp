// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the two windows, through Qt's accessibility interfaces.
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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
                              << u"...la mamma ricorda che devi morire..."_s;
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
    // The shown tip goes with the panel and the next button, whose descriptions a reader speaks
    // when they change under the focus.
    QAccessibleInterface *next = accessible(window, u"cmdNextTip"_s);
    QCOMPARE(panel->text(QAccessible::Description), u"...la mamma ricorda che devi morire..."_s);
    window.findChild<QPushButton *>(u"cmdNextTip"_s)->click();
    QCOMPARE(panel->text(QAccessible::Description), u"...e il papà ricorda che devi morire..."_s);
    QCOMPARE(next->text(QAccessible::Description), u"...e il papà ricorda che devi morire..."_s);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
