// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Both windows readable whatever the desktop gives them: the texts and frames on their fixed
// grounds under light, dark and high-contrast schemes, and the buttons' whole text at any desktop
// font size.
#include "../support/tips.h"
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "app/frmrovescia.h"
#include "assets/pictures.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A scheme as the desktop's platform theme hands it to Qt: the colours of the window, views,
// buttons and selection, normal and greyed.
struct Scheme
{
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
    QColor greyedText; // the greyed button text; invalid: as the palette derives it
};

// Window, its text, view, its text, button, its text, selection, its text, greyed text.
const Scheme breezeDark{{35, 38, 41},    {252, 252, 252}, {27, 30, 32},
                        {252, 252, 252}, {49, 54, 59},    {252, 252, 252},
                        {61, 174, 233},  {252, 252, 252}, {}};
// Its greyed text is as black as the buttons' face.
const Scheme highContrastBlack{Qt::black, Qt::white, Qt::black, Qt::white,        Qt::black,
                               Qt::white, Qt::cyan,  Qt::black, QColor(Qt::black)};

QPalette paletteOf(const Scheme &scheme)
{
    QPalette palette(scheme.button, scheme.window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, scheme.windowText);
        palette.setColor(group, QPalette::Base, scheme.base);
        palette.setColor(group, QPalette::Text, scheme.text);
        palette.setColor(group, QPalette::ButtonText, scheme.buttonText);
        palette.setColor(group, QPalette::Highlight, scheme.highlight);
        palette.setColor(group, QPalette::HighlightedText, scheme.highlightedText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Button, scheme.button);
    if (scheme.greyedText.isValid())
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, scheme.greyedText);
    return palette;
}

// The pixels of a control as the window shows them.
QImage shot(QWidget &control)
{
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The darkest and the lightest pixel's contrast with a colour, over the image.
double bestContrast(const QImage &image, const QColor &against)
{
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, platform::contrastRatio(image.pixelColor(x, y), against));
    return best;
}

// The box of the pixels that stand out from the colour, in the image's coordinates.
QRect inkBox(const QImage &image, const QColor &ground)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (platform::contrastRatio(image.pixelColor(x, y), ground) >= 1.5)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Where a button draws its text, inside its bevel.
QRect contentArea(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

} // namespace

class TestReadable : public QObject, private WindowsFixture
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textsStandOutOfTheirGround_data();
    void textsStandOutOfTheirGround();
    void schemeColoursStayWhereReadable_data();
    void schemeColoursStayWhereReadable();
    void buttonsShowTheirWholeText_data();
    void buttonsShowTheirWholeText();

private:
    QPalette m_palette;
    QFont m_font;
};

void TestReadable::init()
{
    m_palette = QApplication::palette();
    m_font = QApplication::font();
    setUp();
}

void TestReadable::cleanup()
{
    tearDown();
    QApplication::setPalette(m_palette);
    QApplication::setFont(m_font);
}

void TestReadable::textsStandOutOfTheirGround_data()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<bool>("before");
    // Window, its text, view, its text, button, its text, selection, its text, greyed text.
    QTest::newRow("Fusion, as the program starts without a desktop") << Scheme{} << false;
    QTest::newRow("KDE Breeze Dark") << breezeDark << false;
    QTest::newRow("GTK Adwaita dark") << Scheme{{53, 53, 53},    {240, 240, 240}, {45, 45, 45},
                                                {240, 240, 240}, {53, 53, 53},    {240, 240, 240},
                                                {21, 83, 158},   {255, 255, 255}, {}}
                                      << false;
    QTest::newRow("high contrast black, greyed text black as its face")
        << highContrastBlack << false;
    // The same scheme set after the windows were made: followed.
    QTest::newRow("high contrast black, chosen while the windows are open")
        << highContrastBlack << true;
}

void TestReadable::textsStandOutOfTheirGround()
{
    QFETCH(Scheme, scheme);
    QFETCH(bool, before);
    const auto choose = [&scheme] {
        if (scheme.window.isValid())
            QApplication::setPalette(paletteOf(scheme));
    };
    if (!before)
        choose();
    app::FrmRicorda &tips = forms->frmRicorda();
    app::FrmRovescia &countdown = forms->frmRovescia();
    if (before) {
        choose();
        QCoreApplication::sendPostedEvents(); // the palette reaches the controls
        QCOMPARE(tips.palette().color(QPalette::Window), scheme.window);
    }

    // On the white panel: heading and tip, as text (4.5:1).
    for (const QString &name : {u"Label1"_s, u"lblTipText"_s}) {
        auto *label = tips.findChild<QLabel *>(name);
        const double contrast = bestContrast(shot(*label), Qt::white);
        QVERIFY2(contrast >= 4.5, qPrintable(u"%1: %2:1"_s.arg(name).arg(contrast)));
    }

    // Over the tiles: the caption, large bold text (3:1), and the frames' lines (3:1) against the
    // tiles' ground. The caption's own colour stands out from the ground where its glyphs are.
    const QColor ground =
        platform::groundColour(assets::compiledPicture(u"crocifisso.jpg").toImage());
    auto *caption = countdown.findChild<QLabel *>(u"Label1"_s);
    const QColor captionColour = caption->palette().color(caption->foregroundRole());
    QVERIFY2(platform::contrastRatio(captionColour, ground) >= 3, qPrintable(captionColour.name()));
    QImage drawn(caption->size(), QImage::Format_RGB32);
    drawn.fill(ground);
    caption->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    QVERIFY(bestContrast(drawn, ground) >= 3);
    for (const QString &name : {u"Label2"_s, u"Label3"_s, u"Label4"_s, u"Label5"_s, u"Label6"_s}) {
        auto *frame = countdown.findChild<QWidget *>(name);
        QImage lines(frame->size(), QImage::Format_RGB32);
        lines.fill(ground);
        frame->render(&lines, QPoint(), QRegion(), QWidget::RenderFlags());
        const double contrast = bestContrast(lines, ground);
        QVERIFY2(contrast >= 3, qPrintable(u"%1: %2:1"_s.arg(name).arg(contrast)));
    }

    // The greyed next button keeps a greyed look that does not vanish into its face.
    auto *next = tips.findChild<QPushButton *>(u"cmdNextTip"_s);
    for (qsizetype i = 1; i < expectedTips().size(); ++i)
        next->click();
    QVERIFY(!next->isEnabled());
    const QPalette &palette = next->palette();
    const double greyed =
        platform::contrastRatio(palette.color(QPalette::Disabled, QPalette::ButtonText),
                                palette.color(QPalette::Disabled, QPalette::Button));
    QVERIFY2(greyed >= 1.5, qPrintable(QString::number(greyed)));
    QVERIFY(palette.color(QPalette::Disabled, QPalette::ButtonText) !=
            palette.color(QPalette::Active, QPalette::ButtonText));
}

void TestReadable::schemeColoursStayWhereReadable_data()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::newRow("Fusion, as the program starts without a desktop") << Scheme{};
    QTest::newRow("KDE Breeze Dark") << breezeDark;
}

// Where the scheme's colours are readable they are used as they are: the default look is the
// scheme's, and a dark scheme's caption keeps its highlighted-text colour (Breeze Dark's is not
// quite white).
void TestReadable::schemeColoursStayWhereReadable()
{
    QFETCH(Scheme, scheme);
    const bool dark = scheme.window.isValid();
    if (dark)
        QApplication::setPalette(paletteOf(scheme));
    const QPalette palette = QApplication::palette();
    app::FrmRovescia &countdown = forms->frmRovescia();
    app::FrmRicorda &tips = forms->frmRicorda();
    auto *caption = countdown.findChild<QLabel *>(u"Label1"_s);
    QCOMPARE(caption->palette().color(caption->foregroundRole()),
             palette.color(QPalette::HighlightedText));
    auto *next = tips.findChild<QPushButton *>(u"cmdNextTip"_s);
    QCOMPARE(next->palette().color(QPalette::Disabled, QPalette::ButtonText),
             palette.color(QPalette::Disabled, QPalette::ButtonText));
    if (dark)
        return;
    auto *heading = tips.findChild<QLabel *>(u"Label1"_s);
    QCOMPARE(heading->palette().color(heading->foregroundRole()),
             palette.color(QPalette::WindowText));
    // Nothing else is given a colour of its own: the frames draw from the scheme.
    for (const QString &name : {u"Label2"_s, u"Label3"_s, u"Label4"_s, u"Label5"_s})
        QVERIFY(!countdown.findChild<QWidget *>(name)->testAttribute(Qt::WA_SetPalette));
    auto *label6 = countdown.findChild<QWidget *>(u"Label6"_s);
    QCOMPARE(label6->palette().color(QPalette::Window), palette.color(QPalette::Window));
}

void TestReadable::buttonsShowTheirWholeText_data()
{
    QTest::addColumn<QFont>("desktopFont");
    for (int points : {8, 9, 10, 11, 12, 14, 16, 20})
        QTest::addRow("DejaVu Sans %d pt", points) << QFont(u"DejaVu Sans"_s, points);
    QTest::newRow("Liberation Serif 14 pt") << QFont(u"Liberation Serif"_s, 14);
    // Xft.dpi 144 with Qt's scaling off: a 10 pt font is 20 pixels high.
    QFont pixels(u"DejaVu Sans"_s);
    pixels.setPixelSize(20);
    QTest::newRow("DejaVu Sans 10 pt at 144 dpi") << pixels;
}

void TestReadable::buttonsShowTheirWholeText()
{
    QFETCH(QFont, desktopFont);
    QApplication::setFont(desktopFont);
    app::FrmRicorda &tips = forms->frmRicorda();
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    for (const QString &name : {u"cmdOK"_s, u"cmdNextTip"_s}) {
        auto *button = tips.findChild<QPushButton *>(name);
        const QFont font = button->font();
        // The desktop's font, at its size where the text fits; else at the largest that fits.
        QCOMPARE(font.family(), QApplication::font().family());
        const bool pixels = desktopFont.pixelSize() > 0;
        const double size = pixels ? font.pixelSize() : font.pointSizeF();
        const double wanted = pixels ? desktopFont.pixelSize() : desktopFont.pointSizeF();
        if (platform::buttonTextFits(*button, QApplication::font())) {
            QCOMPARE(size, wanted);
        } else {
            QVERIFY2(size < wanted, qPrintable(name));
            QFont larger = font;
            if (pixels)
                larger.setPixelSize(font.pixelSize() + 1);
            else
                larger.setPointSizeF(font.pointSizeF() + 0.25);
            QVERIFY2(!platform::buttonTextFits(*button, larger), qPrintable(name));
        }

        // The whole word on the button, inside its bevel, underline and all: as wide and as high
        // as the same text drawn freely in the button's font. A text cut by the button's edges
        // shows narrower.
        const QImage image = shot(*button);
        const QRect inside = contentArea(*button).adjusted(1, 1, -1, -1);
        const QColor face = image.pixelColor(inside.topLeft());
        const QRect ink = inkBox(image.copy(inside), face);
        QVERIFY2(!ink.isEmpty(), qPrintable(name));
        QImage free(image.width() * 3, image.height() * 2, QImage::Format_RGB32);
        free.fill(face);
        {
            QPainter painter(&free);
            painter.setFont(font);
            painter.setPen(button->palette().color(QPalette::ButtonText));
            painter.drawText(free.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
        }
        const QRect whole = inkBox(free, face);
        QVERIFY2(std::abs(ink.width() - whole.width()) <= 1,
                 qPrintable(
                     u"%1: %2 of %3 pixels drawn"_s.arg(name).arg(ink.width()).arg(whole.width())));
        QVERIFY2(ink.height() >= whole.height() - 1, qPrintable(name));
    }
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
