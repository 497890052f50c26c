// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts the controls end up with. The tests run without the families the windows name
// (tests/support/fonts.conf), so every control shows the look-alike installed in their place.
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDesignFonts : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void designFont_data();
    void designFont();
    void controlsAfterTheFirstShow_data();
    void controlsAfterTheFirstShow();
};

void TestDesignFonts::designFont_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");

    QTest::newRow("installed: kept as asked")
        << u"Liberation Serif"_s << true << u"Liberation Serif"_s << int(QFont::Bold);
    QTest::newRow("missing, with a look-alike: its own weights")
        << u"Arial Black"_s << false << u"Lato"_s << int(QFont::Black);
    QTest::newRow("missing, without a look-alike: left to the font matcher")
        << u"Nessun Carattere"_s << true << u"Nessun Carattere"_s << int(QFont::Bold);
}

void TestDesignFonts::designFont()
{
    QFETCH(QString, named);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    QFETCH(int, weight);

    const QFont font = platform::designFont(named, 9.75, bold, true);
    QCOMPARE(font.family(), family);
    QCOMPARE(int(font.weight()), weight);
    QVERIFY(font.italic());
    QCOMPARE(font.pixelSize(), 13); // 195 twips
}

void TestDesignFonts::controlsAfterTheFirstShow_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");

    // Arial Black 21.75 and 15.75 pt, italic; Times New Roman 14.25 pt, the caption bold italic.
    const QString digits = u"Lato"_s;
    const QString serif = u"Liberation Serif"_s;
    QTest::newRow("days") << false << u"lblGiorni"_s << digits << 29 << int(QFont::Black) << true;
    QTest::newRow("hours") << false << u"lblOre"_s << digits << 29 << int(QFont::Black) << true;
    QTest::newRow("minutes") << false << u"lblMinuti"_s << digits << 29 << int(QFont::Black)
                             << true;
    QTest::newRow("seconds") << false << u"lblSecondi"_s << digits << 29 << int(QFont::Black)
                             << true;
    QTest::newRow("tenths") << false << u"lblDecimi"_s << digits << 21 << int(QFont::Black) << true;
    for (int i = 0; i < 5; ++i) {
        const QString plate = u"lblTarghetta(%1)"_s.arg(i);
        QTest::newRow(qPrintable(u"plate %1"_s.arg(i)))
            << false << plate << serif << 19 << int(QFont::Normal) << false;
    }
    QTest::newRow("caption") << false << u"Label1"_s << serif << 19 << int(QFont::Bold) << true;
    // Lucida Handwriting 12 pt and Times New Roman 15.75 pt, both bold italic.
    QTest::newRow("tip") << true << u"lblTipText"_s << u"Kaushan Script"_s << 16
                         << int(QFont::Normal) << true;
    QTest::newRow("tips heading") << true << u"Label1"_s << serif << 21 << int(QFont::Bold) << true;
}

// The countdown window sets its fonts in the event loop's turn after its first show, so that
// matching them overlaps the window manager's mapping; by then every control has its design font,
// and the font it gets drawn in is that family.
void TestDesignFonts::controlsAfterTheFirstShow()
{
    QFETCH(bool, tips);
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);

    QWidget &window = tips ? static_cast<QWidget &>(forms->frmRicorda())
                           : static_cast<QWidget &>(forms->frmRovescia());
    const auto *label = window.findChild<QLabel *>(control);
    QVERIFY(label);
    window.show();
    if (!tips)
        QVERIFY(label->font().family() != family);
    QCoreApplication::processEvents();

    const QFont font = label->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(int(font.weight()), weight);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(QFontInfo(font).family(), family);
}

QTEST_MAIN(TestDesignFonts)
#include "tst_designfonts.moc"
