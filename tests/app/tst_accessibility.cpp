// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the two windows, through Qt's accessibility interfaces.
#include "../support/fakedesktop.h"
#include "../support/fakeruntime.h"
#include "app/forms.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *accessible(QWidget &window, const char *name)
{
    auto *widget = window.findChild<QWidget *>(QString::fromLatin1(name));
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fieldsAreNamedByTheirPlates_data();
    void fieldsAreNamedByTheirPlates();
    void textsAndButtonsAreReadable_data();
    void textsAndButtonsAreReadable();

private:
    FakeRuntime runtime;
    FakeDesktop desktop;
    std::unique_ptr<app::Forms> forms;
};

void TestAccessibility::init()
{
    runtime = FakeRuntime();
    runtime.now = QTime(10, 45, 0);
    // 12 hours, 30 minutes and 7 days drawn.
    runtime.draws = {FakeRuntime::drawFor(12, 24), FakeRuntime::drawFor(30, 60),
                     FakeRuntime::drawFor(6, 500)};
    forms = std::make_unique<app::Forms>(runtime, desktop);
}

void TestAccessibility::cleanup()
{
    forms.reset();
}

void TestAccessibility::fieldsAreNamedByTheirPlates_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("days") << "lblGiorni"_ba << u"Giorni"_s;
    QTest::newRow("hours") << "lblOre"_ba << u"Ore"_s;
    QTest::newRow("minutes") << "lblMinuti"_ba << u"Minuti"_s;
    QTest::newRow("seconds") << "lblSecondi"_ba << u"Secondi"_s;
    QTest::newRow("tenths") << "lblDecimi"_ba << u"Decimi"_s;
}

void TestAccessibility::fieldsAreNamedByTheirPlates()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    app::FrmRovescia &window = forms->frmRovescia();
    QAccessibleInterface *iface = accessible(window, field.constData());
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    const QString digits = window.findChild<QLabel *>(QString::fromLatin1(field))->text();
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
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("countdown caption")
        << false << "Label1"_ba << QAccessible::StaticText
        << u"Calcolo logaritmico del tempo mancante alla Sua dipartita"_s;
    QTest::newRow("tips heading") << true << "Label1"_ba << QAccessible::StaticText
                                  << u"Non tutti sanno che..."_s;
    QTest::newRow("tip text") << true << "lblTipText"_ba << QAccessible::StaticText
                              << u"...la mamma ricorda che devi morire..."_s;
    QTest::newRow("OK button") << true << "cmdOK"_ba << QAccessible::Button << u"OK"_s;
    QTest::newRow("next button, without the access key's ampersand")
        << true << "cmdNextTip"_ba << QAccessible::Button << u"Successivo"_s;
}

void TestAccessibility::textsAndButtonsAreReadable()
{
    QFETCH(bool, tips);
    QFETCH(QByteArray, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QWidget &window = tips ? static_cast<QWidget &>(forms->frmRicorda())
                           : static_cast<QWidget &>(forms->frmRovescia());
    QAccessibleInterface *iface = accessible(window, control.constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
