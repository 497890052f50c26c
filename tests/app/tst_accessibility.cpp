// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the two windows, through Qt's accessibility interfaces.
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"

#include <QAccessible>
#include <QLabel>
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
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    const QString digits = window.findChild<QLabel *>(field)->text();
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
