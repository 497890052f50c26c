// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/pictures.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The files the build decoded, read where they are kept, as the program does not carry them.
QString original(const QString &name)
{
    return QString::fromUtf8(PICTURES_DIR "/") + name;
}

} // namespace

// The pixels the build decoded must be what the toolkit's readers make of the same file at run
// time, pixel for pixel and size for size.
class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsDecodedNow_data();
    void sameAsDecodedNow();
    void unknownIsNull();
};

void TestPictures::sameAsDecodedNow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("icon");
    QTest::newRow("tile, JPEG") << u"crocifisso.jpg"_s << false;
    QTest::newRow("tip picture, 16-colour BMP") << u"lampadina.bmp"_s << false;
    QTest::newRow("window icon, ICO") << u"orologio.ico"_s << true;
    QTest::newRow("tip icon, ICO") << u"fumetto.ico"_s << true;
}

void TestPictures::sameAsDecodedNow()
{
    QFETCH(QString, name);
    QFETCH(bool, icon);
    QVERIFY(!QFile::exists(u":/"_s + name)); // the program carries the pixels, not the file
    if (!icon) {
        const QImage now = QPixmap(original(name)).toImage();
        QVERIFY(!now.isNull());
        QCOMPARE(assets::compiledPicture(name).toImage(), now);
        return;
    }
    const QIcon now(original(name));
    const QIcon compiled = assets::compiledIcon(name);
    QVERIFY(!now.availableSizes().isEmpty());
    QCOMPARE(compiled.availableSizes(), now.availableSizes());
    for (const QSize &size : now.availableSizes())
        QCOMPARE(compiled.pixmap(size).toImage(), now.pixmap(size).toImage());
}

void TestPictures::unknownIsNull()
{
    QVERIFY(assets::compiledPicture(u"nothing.jpg").isNull());
    QVERIFY(assets::compiledIcon(u"nothing.ico").isNull());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
