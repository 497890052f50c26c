// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decodes the pictures when the program is built, with the toolkit's own readers, into plain
// pixels the program reads without any image plugin:
//
//   bake_pictures OUTPUT INPUT
//
// OUTPUT holds every image of INPUT as assets/pictureformat.h lays it out.

#include "assets/pictureformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QtEndian>
#include <algorithm>
#include <cstdio>

using namespace assets;

namespace {

void put(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

// The depth an icon image had in its file, which the icon reader keeps as a text key.
int origIcoDepth(const QImage &image)
{
    const QString depth = image.text(QStringLiteral("_q_icoOrigDepth"));
    return depth.isEmpty() ? 32 : depth.toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_pictures OUTPUT INPUT\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[2]));
    const bool icon = reader.format() == "ico";
    QList<QImage> images;
    QImage image;
    // As QIcon reads a file: image after image until the reader has no next one (the ICO
    // reader's read() itself would return the last image again and again).
    bool atEnd = false;
    while (!atEnd && reader.read(&image)) {
        atEnd = !reader.jumpToNextImage();
        // What QIcon keeps of an icon file: one image per size, the one of the highest depth.
        if (icon) {
            auto same = std::find_if(images.begin(), images.end(),
                                     [&](const QImage &i) { return i.size() == image.size(); });
            if (same != images.end()) {
                if (origIcoDepth(image) > origIcoDepth(*same))
                    *same = image;
                continue;
            }
        }
        images.append(image);
        if (!icon)
            break; // a picture is its first image, as QPixmap reads it
    }
    if (images.isEmpty()) {
        std::fprintf(stderr, "bake_pictures: %s: %s\n", argv[2], qPrintable(reader.errorString()));
        return 1;
    }
    for (const QImage &i : std::as_const(images)) {
        if (quint32(i.width()) > pictureformat::largestSide ||
            quint32(i.height()) > pictureformat::largestSide) {
            std::fprintf(stderr, "bake_pictures: %s: larger than the program reads\n", argv[2]);
            return 1;
        }
    }
    QByteArray out(pictureformat::tag, sizeof pictureformat::tag - 1);
    put(out, static_cast<quint32>(images.size()));
    for (QImage i : std::as_const(images)) {
        // A pixmap holds 32-bit pixels: convert as QPixmap would, with or without alpha.
        if (!pictureformat::isStored(i.format()))
            i.convertTo(i.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        put(out, static_cast<quint32>(i.width()));
        put(out, static_cast<quint32>(i.height()));
        put(out, static_cast<quint32>(i.format()));
        for (int y = 0; y < i.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(i.constScanLine(y));
            for (int x = 0; x < i.width(); ++x)
                put(out, line[x]);
        }
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "bake_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
