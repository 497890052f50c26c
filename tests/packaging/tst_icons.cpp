// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed menu icons are the sizes their folders claim.
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

class TestIcons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pixelSizes_data();
    void pixelSizes();
    void scalable();
};

static QString iconPath(const QString &folder, const QString &suffix)
{
    return QStringLiteral(ICON_DIR) + u'/' + folder + u"/apps/"_s + QStringLiteral(APP_ID) + suffix;
}

void TestIcons::pixelSizes_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestIcons::pixelSizes()
{
    QFETCH(int, size);
    QImageReader reader(iconPath(u"%1x%1"_s.arg(size), u".png"_s));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel()); // the clock face is round: the corners must show through
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestIcons::scalable()
{
    QFile file(iconPath(u"scalable"_s, u".svg"_s));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), u"svg");
    const QStringList box = xml.attributes().value(u"viewBox"_s).toString().split(u' ');
    QCOMPARE(box.size(), 4);
    QCOMPARE(box[2], box[3]); // square, as icon themes expect
}

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
