// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

#include "pictureformat.h"

#include <QList>
#include <QResource>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace assets {

namespace {

// The images of a file as the build stored them (pictureformat.h), from the resources.
QList<QImage> compiledImages(QStringView name)
{
    const QResource resource(u":/" COUNTDOWN_DECODED_FOLDER "/"_s + name);
    // data() hands out the bytes as they lie in the resource, so a compressed one can't be read as
    // words here and counts as no picture, like a missing one.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const uchar *at = resource.data();
    qint64 left = resource.size();
    // Reads the next word and moves on; with fewer than 4 bytes left it moves nothing and returns
    // false.
    auto word = [&](quint32 &value) {
        if (left < 4)
            return false;
        value = qFromLittleEndian<quint32>(at);
        at += 4;
        left -= 4;
        return true;
    };
    QList<QImage> images;
    quint32 tag = 0;
    quint32 count = 0;
    // The tag's letters go through the same conversion as the file's word, so the comparison holds
    // on either byte order.
    if (!word(tag) || tag != qFromLittleEndian<quint32>(pictureformat::tag) || !word(count))
        return {};
    for (quint32 n = 0; n < count; ++n) {
        quint32 width = 0, height = 0, format = 0;
        if (!word(width) || !word(height) || !word(format))
            return {};
        const auto f = static_cast<QImage::Format>(format);
        // The sides are bounded before they are multiplied. A 16x16 image needs 256 words, so at
        // least 1024 bytes must be left; this is why the pixel loop can ignore the result of
        // word(). One bad image drops the whole list.
        if (!pictureformat::isStored(f) || width > pictureformat::largestSide ||
            height > pictureformat::largestSide || left / 4 < qint64(width) * height)
            return {};
        QImage image(int(width), int(height), f);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                word(line[x]);
        }
        images.append(image);
    }
    return images;
}

} // namespace

QPixmap compiledPicture(QStringView name)
{
    const QList<QImage> images = compiledImages(name);
    return images.isEmpty() ? QPixmap() : QPixmap::fromImage(images.constFirst());
}

QIcon compiledIcon(QStringView name)
{
    QIcon icon;
    for (const QImage &image : compiledImages(name))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace assets
