// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/fakedesktop.h"
#include "../support/fakeruntime.h"
#include "app/forms.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"

#include <QLabel>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The rows of a label's text on the screen, counted from the label's top: the first row with ink
// and the row just under the last one, which for letters without descenders is the baseline.
struct InkRows
{
    int top = -1;
    int bottom = -1;
};

// Ink is where the window looks different without the label's text. Only the first line counts:
// its rows end at the first row without ink.
InkRows firstLineInk(QWidget &window, QLabel &label)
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

class TestTextPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void baselineOfTheNamedFont_data();
    void baselineOfTheNamedFont();

private:
    FakeRuntime runtime;
    FakeDesktop desktop;
    std::unique_ptr<app::Forms> forms;
};

void TestTextPlacement::init()
{
    runtime = FakeRuntime();
    desktop = FakeDesktop();
    forms = std::make_unique<app::Forms>(runtime, desktop);
}

void TestTextPlacement::cleanup()
{
    forms.reset();
}

void TestTextPlacement::baselineOfTheNamedFont_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baseline");
    QTest::addColumn<int>("top");

    // Each label's text sits on the baseline its named face would give it: one Windows ascent
    // below the label's top. Arial Black's is 2254/2048 em: 32 px at 29 px to the em, 23 px at 21;
    // its figures, 0.72 em tall, start 11 and 8 px below the top.
    QTest::newRow("days") << false << u"lblGiorni"_s << u"147"_s << 32 << 11;
    QTest::newRow("hours") << false << u"lblOre"_s << u"14"_s << 32 << 11;
    QTest::newRow("minutes") << false << u"lblMinuti"_s << u"47"_s << 32 << 11;
    QTest::newRow("seconds") << false << u"lblSecondi"_s << u"14"_s << 32 << 11;
    QTest::newRow("tenths") << false << u"lblDecimi"_s << u"4"_s << 23 << 8;
    // Times New Roman's ascent is 1825/2048 em: 19 px at 21 px to the em. Lucida Handwriting's is
    // 1964/2048 em: 15 px at 16. Letters vary, so the top only has to stay inside the label.
    QTest::newRow("tips heading") << true << u"Label1"_s << QString() << 19 << -1;
    QTest::newRow("tip") << true << u"lblTipText"_s << QString() << 15 << -1;
}

void TestTextPlacement::baselineOfTheNamedFont()
{
    QFETCH(bool, tips);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, baseline);
    QFETCH(int, top);

    QWidget &window = tips ? static_cast<QWidget &>(forms->frmRicorda())
                           : static_cast<QWidget &>(forms->frmRovescia());
    auto *label = window.findChild<QLabel *>(name);
    QVERIFY(label);
    const QRect geometry = label->geometry();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(label->font().pixelSize() > 0); // the countdown's fonts come a moment later
    QCOMPARE(label->geometry(), geometry);      // the text moves, the label does not
    if (!text.isEmpty())
        label->setText(text);

    const InkRows ink = firstLineInk(window, *label);
    qInfo("%s: ink from row %d to the baseline at row %d", qPrintable(name), ink.top, ink.bottom);
    QVERIFY(std::abs(ink.bottom - baseline) <= 1);
    if (top >= 0)
        QVERIFY(std::abs(ink.top - top) <= 1);
    else
        QVERIFY(ink.top > 0); // nothing cut off at the top
}

QTEST_MAIN(TestTextPlacement)
#include "tst_textplacement.moc"
