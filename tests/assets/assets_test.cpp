// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the pictures afresh and checks that the committed ones are what the drawing program makes
// today, and that each file is in the format the program and the desktop expect.

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString committedDir = QString::fromUtf8(ASSETS_DIR);

// Written as 0xRRGGBB, which is also what le() gives for a palette entry, stored as blue, green,
// red and a zero byte: 0x800000 is 00 00 80 00 in the file. The order counts, as checkDib()
// compares entry by entry.
constexpr std::array<QRgb, 16> standardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Paths relative to both the fresh output and the committed directory. A new picture needs a line
// here, or drawsExactlyTheListedFiles() fails.
const QStringList generatedFiles = {
    u"crocifisso.jpg"_s,
    u"orologio.ico"_s,
    u"fumetto.ico"_s,
    u"lampadina.bmp"_s,
    u"icons/16/countdown.png"_s,
    u"icons/22/countdown.png"_s,
    u"icons/24/countdown.png"_s,
    u"icons/32/countdown.png"_s,
    u"icons/48/countdown.png"_s,
    u"icons/64/countdown.png"_s,
    u"icons/128/countdown.png"_s,
    u"icons/256/countdown.png"_s,
    u"icons/scalable/countdown.svg"_s,
};

// A file that cannot be opened reads as empty, so callers check for content or a minimum size
// before relying on the bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Reads a little-endian number of up to four bytes, highest byte first: 28 00 00 00 gives 40. The
// caller makes sure that all the bytes exist. The cast to quint8 keeps bytes from 0x80 up from
// being sign-extended into the value.
quint32 le(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// Checks a BITMAPINFOHEADER with its palette at `at`; returns the bytes of pixels (and mask)
// that should follow it.
qsizetype checkDib(const QByteArray &bytes, qsizetype at, int size, bool icon)
{
    // 40 bytes of header and 16 palette entries of 4 bytes must be there before le() reads them.
    if (bytes.size() < at + 40 + 64) {
        QTest::qFail("bitmap header cut short", __FILE__, __LINE__);
        return 0;
    }
    // QCOMPARE leaves its function with a bare return, which this one, returning a number, cannot
    // have; the lambda takes that return instead. After a mismatch the test is marked failed, but
    // the length below is still worked out.
    [&] {
        QCOMPARE(le(bytes, at, 4), 40u);
        QCOMPARE(le(bytes, at + 4, 4), quint32(size));
        // An icon's header counts the rows of the mask as well as those of the picture, so a 32
        // pixel icon says 64.
        QCOMPARE(le(bytes, at + 8, 4), quint32(icon ? 2 * size : size));
        QCOMPARE(le(bytes, at + 12, 2), 1u); // planes
        QCOMPARE(le(bytes, at + 14, 2), 4u); // bits per pixel
        QCOMPARE(le(bytes, at + 16, 4), 0u); // uncompressed
        for (int i = 0; i < 16; ++i)
            QCOMPARE(le(bytes, at + 40 + 4 * qsizetype(i), 4), standardPalette[i]);
    }();
    // Rows are padded to whole groups of 32 bits. At 4 bits a pixel, 32 pixels take 16 bytes and
    // 16 pixels take 8; the mask's single bits take 4 bytes for either width.
    const qsizetype pixelRow = (4 * qsizetype(size) + 31) / 32 * 4;
    const qsizetype maskRow = (qsizetype(size) + 31) / 32 * 4;
    // For a 32 pixel icon 104 + 512 + 128 = 744, for a 16 pixel one 104 + 128 + 64 = 296, and for
    // a 32 pixel bitmap without mask 616.
    return 40 + 64 + pixelRow * size + (icon ? maskRow * size : 0);
}

} // namespace

// The drawing program runs once, in initTestCase(), and the tests after it only read what it left
// in the temporary directory, so they do not depend on one another. If that first step fails, Qt
// Test skips them.
class AssetsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_out;

    QString fresh(const QString &name) const { return m_out.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        QProcess draw;
        draw.setProcessChannelMode(QProcess::ForwardedChannels);
        draw.start(QString::fromUtf8(DRAW_ASSETS), {m_out.path()});
        // Also false when the program could not be started, or is still running after a minute.
        QVERIFY(draw.waitForFinished(60000));
        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(draw.exitStatus(), QProcess::NormalExit);
        QCOMPARE(draw.exitCode(), 0);
    }

    void drawsExactlyTheListedFiles()
    {
        QStringList found;
        QDirIterator it(m_out.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(m_out.path()).relativeFilePath(it.next());
        // The directory iterator promises no order, so both lists are sorted; a surplus file then
        // fails the test just as a missing one does.
        found.sort();
        QStringList expected = generatedFiles;
        expected.sort();
        QCOMPARE(found, expected);
    }

    void committedFileIsUpToDate_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : generatedFiles)
            QTest::newRow(qPrintable(name)) << name;
    }
    void committedFileIsUpToDate()
    {
        QFETCH(QString, name);
        const QByteArray drawn = readAll(fresh(name));
        // Without this, a picture missing on both sides would compare as two equal empty arrays.
        QVERIFY(!drawn.isEmpty());
        // A mismatch means the drawing changed and `cmake --build build --target assets` was not
        // run, or the committed file was edited by hand.
        QVERIFY2(drawn == readAll(committedDir + u'/' + name), qPrintable(name));
    }

    void icon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("window icon") << u"orologio.ico"_s;
        QTest::newRow("tip icon") << u"fumetto.ico"_s;
    }
    void icon()
    {
        QFETCH(QString, name);
        const QByteArray bytes = readAll(fresh(name));
        QVERIFY(bytes.size() >= 6 + 2 * 16);
        QCOMPARE(le(bytes, 0, 2), 0u);
        QCOMPARE(le(bytes, 2, 2), 1u); // icon
        QCOMPARE(le(bytes, 4, 2), 2u); // images
        // Where the next image has to start: 38 after the directory, then 38 + 744 = 782, and at
        // last 782 + 296 = 1078, which must be the file's size.
        qsizetype end = 6 + 2 * 16;
        const std::array<int, 2> sizes = {32, 16};
        for (int i = 0; i < 2; ++i) {
            const qsizetype entry = 6 + 16 * i;
            QCOMPARE(int(quint8(bytes[entry])), sizes[i]);
            QCOMPARE(int(quint8(bytes[entry + 1])), sizes[i]);
            QCOMPARE(int(quint8(bytes[entry + 2])), 16); // colours
            QCOMPARE(le(bytes, entry + 4, 2), 1u);       // planes
            QCOMPARE(le(bytes, entry + 6, 2), 4u);       // bits per pixel
            const qsizetype length = le(bytes, entry + 8, 4);
            const qsizetype offset = le(bytes, entry + 12, 4);
            QCOMPARE(offset, end); // images follow the directory back to back
            QCOMPARE(length, checkDib(bytes, offset, sizes[i], true));
            end = offset + length;
        }
        QCOMPARE(bytes.size(), end);

        QImageReader reader(fresh(name));
        QCOMPARE(reader.imageCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(sizes[i], sizes[i]));
            QVERIFY(image.hasAlphaChannel());
            // A clear corner and a solid centre show that the mask is applied, and the right way
            // round.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(sizes[i] / 2, sizes[i] / 2)), 255);
        }
        const QList<QSize> available = QIcon(fresh(name)).availableSizes();
        QVERIFY(available.contains(QSize(16, 16)));
        QVERIFY(available.contains(QSize(32, 32)));
    }

    void tipBitmap()
    {
        const QByteArray bytes = readAll(fresh(u"lampadina.bmp"_s));
        QVERIFY(bytes.size() >= 14);
        QVERIFY(bytes.startsWith("BM"));
        QCOMPARE(qsizetype(le(bytes, 2, 4)), bytes.size());
        // The pixels start after the file header, the bitmap header and the palette, at byte 118.
        QCOMPARE(le(bytes, 10, 4), quint32(14 + 40 + 64));
        QCOMPARE(bytes.size(), 14 + checkDib(bytes, 14, 32, false));

        const QImage image(fresh(u"lampadina.bmp"_s));
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
    }

    void backgroundTile()
    {
        QImageReader reader(fresh(u"crocifisso.jpg"_s));
        QCOMPARE(reader.format(), "jpeg");
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(63, 97));
        QVERIFY(!image.isGrayscale());
    }

    void menuIcon_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void menuIcon()
    {
        QFETCH(int, size);
        const QImage png = QImage(fresh(u"icons/%1/countdown.png"_s.arg(size)))
                               .convertToFormat(QImage::Format_ARGB32);
        // A file that is missing or cannot be decoded gives a null image, which fails here by its
        // size of 0 by 0.
        QCOMPARE(png.size(), QSize(size, size));
        QVERIFY(png.hasAlphaChannel());
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(png.pixel(size / 2, size / 2)), 255);
        // The window icon holds just these two sizes, so the others have nothing to be compared
        // with.
        if (size != 16 && size != 32)
            return;
        // Menu and title bar must show the same pixels.
        QImageReader reader(fresh(u"orologio.ico"_s));
        // The larger image comes first, the order icon() checks.
        QVERIFY(reader.jumpToImage(size == 32 ? 0 : 1));
        const QImage ico = reader.read().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = png.pixel(x, y);
                const QRgb b = ico.pixel(x, y);
                // Fully transparent pixels may hide different colours in the two formats, and
                // nobody sees them.
                if (qAlpha(a) == 0 && qAlpha(b) == 0)
                    continue;
                QVERIFY2(a == b, qPrintable(u"pixel %1,%2"_s.arg(x).arg(y)));
            }
        }
    }

    void scalableIcon()
    {
        QFile file(fresh(u"icons/scalable/countdown.svg"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), u"svg"_s);
        QCOMPARE(xml.attributes().value(u"viewBox"_s), u"0 0 256 256"_s);
        int shapes = 0;
        // Reading to the end makes the parser check the whole document. An error ends the loop
        // too, hence the check of hasError() after it. Every element below the root counts as a
        // shape, groups included.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                ++shapes;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(shapes > 0);
    }
};

QTEST_MAIN(AssetsTest)
#include "assets_test.moc"
