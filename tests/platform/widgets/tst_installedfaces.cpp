// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On a system that has the faces the windows name (tests/support/fonts-installed.conf), they are
// used as they are: no look-alike, no weights of one. Fontconfig names a family as the font's
// files spell it, in any case.
#include "platform/widgets/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTest>

using namespace Qt::StringLiterals;

class TestInstalledFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptAsNamed_data();
    void keptAsNamed();
};

void TestInstalledFaces::keptAsNamed_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("weight");
    QTest::newRow("Arial Black") << u"Arial Black"_s << false << int(QFont::Normal);
    QTest::newRow("Times New Roman, its files' name in capitals")
        << u"Times New Roman"_s << true << int(QFont::Bold);
}

void TestInstalledFaces::keptAsNamed()
{
    QFETCH(QString, named);
    QFETCH(bool, bold);
    QFETCH(int, weight);
    QVERIFY2(QFontDatabase::hasFamily(named), "the test's fonts did not load as the system's");

    const QFont font = platform::designFont(named, 9.75, bold, true);
    QCOMPARE(font.family(), named);
    QCOMPARE(int(font.weight()), weight);
}

QTEST_MAIN(TestInstalledFaces)
#include "tst_installedfaces.moc"
