// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/pictures.h"
#include "platform/widgets/colours.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// WCAG 2's relative luminance, straight from its definition.
double definedLuminance(const QColor &colour)
{
    const auto linear = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

QImage pictureOf(const std::vector<QColor> &pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
    for (std::size_t x = 0; x < pixels.size(); ++x)
        image.setPixelColor(int(x), 0, pixels[x]);
    return image;
}

} // namespace

// The contrast by which the windows keep their texts and frames readable, and the ground of the
// tiles it is measured against.
class TestColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contrastAsPublished_data();
    void contrastAsPublished();
    void groundIsTheMedianByBrightness_data();
    void groundIsTheMedianByBrightness();
    void tileGroundByDefinition();
};

void TestColours::contrastAsPublished_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The ratios WCAG's own examples and the usual contrast checkers give, to two decimals.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either way round")
        << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself")
        << QColor(0x3d, 0xae, 0xe9) << QColor(0x3d, 0xae, 0xe9) << 1.0;
    QTest::newRow("#767676 on white, the lightest grey for text")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white, just short of it")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("green on black") << QColor(Qt::green) << QColor(Qt::black) << 15.30;
    QTest::newRow("white given as HSV, on black")
        << QColor::fromHsv(0, 0, 255) << QColor(Qt::black) << 21.0;
}

void TestColours::contrastAsPublished()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    const double contrast = platform::contrastRatio(a, b);
    QVERIFY2(std::abs(contrast - ratio) < 0.005, qPrintable(QString::number(contrast)));
}

void TestColours::groundIsTheMedianByBrightness_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QColor>("ground");
    const QColor dark(20, 20, 40);
    QTest::newRow("black, grey, white")
        << pictureOf({Qt::white, Qt::black, QColor(128, 128, 128)}) << QColor(128, 128, 128);
    // Brightness weighs green most and blue least, whatever the order of the pixels.
    QTest::newRow("blue, red, green: red")
        << pictureOf({Qt::green, Qt::blue, Qt::red}) << QColor(Qt::red);
    std::vector<QColor> mostlyDark(13, dark);
    mostlyDark.insert(mostlyDark.begin() + 3, 12, QColor(Qt::white));
    QTest::newRow("13 dark pixels and 12 light ones") << pictureOf(mostlyDark) << dark;
    mostlyDark.emplace_back(Qt::white);
    mostlyDark.emplace_back(Qt::white);
    QTest::newRow("13 dark pixels and 14 light ones") << pictureOf(mostlyDark) << QColor(Qt::white);
    QTest::newRow("no pixels") << QImage() << QColor();
}

void TestColours::groundIsTheMedianByBrightness()
{
    QFETCH(QImage, picture);
    QFETCH(QColor, ground);
    QCOMPARE(platform::groundColour(picture), ground);
}

// The tile's ground as the definition gives it: of all its pixels sorted by brightness, the
// middle one. Pixels of the same brightness may stand in for each other.
void TestColours::tileGroundByDefinition()
{
    const QImage tile = assets::compiledPicture(u"crocifisso.jpg").toImage();
    QVERIFY(!tile.isNull());
    std::vector<double> brightness;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            brightness.push_back(definedLuminance(tile.pixelColor(x, y)));
    std::sort(brightness.begin(), brightness.end());
    const QColor ground = platform::groundColour(tile);
    QCOMPARE(definedLuminance(ground), brightness[brightness.size() / 2]);
    // Dark, as the tiles' ground is, so the texts over it are light.
    QVERIFY(platform::contrastRatio(ground, Qt::white) >
            platform::contrastRatio(ground, Qt::black));
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
