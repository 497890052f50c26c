// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts the controls end up with. The tests run without the families the windows name
// (tests/support/fonts.conf), so every control shows the look-alike installed in their place.
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"
#include "platform/widgets/field.h"
#include "platform/widgets/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The rows of a label's text on the screen, counted from the label's top: the first row with ink
// and the row just under the last one, which for letters without descenders is the baseline.
struct InkRows
{
    int top = -1;
    int bottom = -1;
};

// Ink is where the window looks different without the label's (or field's) text. Only the first
// line counts: its rows end at the first row without ink.
template<class Control> InkRows firstLineInk(QWidget &window, Control &label)
{
    const QString text = label.text();
    const QImage with = window.grab().toImage();
    label.setText(QString());
    const QImage without = window.grab().toImage();
    label.setText(text);

    const QRect area(label.mapTo(&window, QPoint()), label.size());
    InkRows ink;
    for (int y = 0; y < area.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < area.width() && !inked; ++x) {
            const QColor a = with.pixelColor(area.topLeft() + QPoint(x, y));
            const QColor b = without.pixelColor(area.topLeft() + QPoint(x, y));
            // Half a pixel's coverage or more; the faint edges of antialiasing do not count.
            inked = std::abs(a.lightness() - b.lightness()) > 80;
        }
        if (inked && ink.top < 0)
            ink.top = y;
        if (!inked && ink.top >= 0) {
            ink.bottom = y;
            break;
        }
    }
    return ink;
}

} // namespace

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
    void baselineOfTheNamedFont_data();
    void baselineOfTheNamedFont();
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
    const auto *label = window.findChild<QWidget *>(control);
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

void TestDesignFonts::baselineOfTheNamedFont_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baseline");
    QTest::addColumn<int>("top");

    // Each label's text sits on the baseline its named face would give it: one Windows ascent
    // below the label's top, rounded to the nearest pixel as the Windows rasteriser does. Arial
    // Black's is 2254/2048 em: 31.92 px, so 32, at 29 px to the em (31 if it were rounded down);
    // 23.11, so 23, at 21. Its figures, 0.72 em tall, start 11 and 8 px below the top.
    QTest::newRow("days") << false << u"lblGiorni"_s << u"147"_s << 32 << 11;
    QTest::newRow("hours") << false << u"lblOre"_s << u"14"_s << 32 << 11;
    QTest::newRow("minutes") << false << u"lblMinuti"_s << u"47"_s << 32 << 11;
    QTest::newRow("seconds") << false << u"lblSecondi"_s << u"14"_s << 32 << 11;
    QTest::newRow("tenths") << false << u"lblDecimi"_s << u"4"_s << 23 << 8;
    // Times New Roman's ascent is 1825/2048 em: 18.71 px, so 19, at 21 px to the em. Lucida
    // Handwriting's is 1964/2048 em: 15.34 px, so 15, at 16; Kaushan Script's brush strokes end a
    // row below its baseline, so its ink ends at 16. Letters vary, so the top only has to stay
    // inside the label.
    QTest::newRow("tips heading") << true << u"Label1"_s << QString() << 19 << -1;
    QTest::newRow("tip") << true << u"lblTipText"_s << QString() << 15 + 1 << -1;
}

// On the screen, each label's first line stands where the named face would have put it, and the
// label stays where it was.
void TestDesignFonts::baselineOfTheNamedFont()
{
    QFETCH(bool, tips);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, baseline);
    QFETCH(int, top);

    QWidget &window = tips ? static_cast<QWidget &>(forms->frmRicorda())
                           : static_cast<QWidget &>(forms->frmRovescia());
    auto *label = window.findChild<QWidget *>(name);
    QVERIFY(label);
    const QRect geometry = label->geometry();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(label->font().pixelSize() > 0); // the countdown's fonts come a moment later
    QCOMPARE(label->geometry(), geometry);      // the text moves, the label does not

    InkRows ink;
    if (auto *field = qobject_cast<platform::Field *>(label)) {
        if (!text.isEmpty())
            field->setText(text);
        ink = firstLineInk(window, *field);
    } else {
        auto &plain = *qobject_cast<QLabel *>(label);
        if (!text.isEmpty())
            plain.setText(text);
        ink = firstLineInk(window, plain);
    }
    qInfo("%s: ink from row %d to the baseline at row %d", qPrintable(name), ink.top, ink.bottom);
    // To the pixel: being one pixel off is the whole error a rounding fault makes.
    QCOMPARE(ink.bottom, baseline);
    if (top >= 0)
        QCOMPARE(ink.top, top);
    else
        QVERIFY(ink.top > 0); // nothing cut off at the top
}

QTEST_MAIN(TestDesignFonts)
#include "tst_designfonts.moc"
