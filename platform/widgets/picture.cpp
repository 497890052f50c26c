// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include <QList>
#include <QPainter>
#include <QResource>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// The images of a file decoded by the build (assets/bake/bake_pictures.cpp): "CDPX", their
// number, and for each its width, height, format and pixels, as 32-bit little-endian words.
QList<QImage> compiledImages(QStringView name)
{
    const QResource resource(u":/decoded/"_s + name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const uchar *at = resource.data();
    const qint64 size = resource.size();
    qint64 left = size;
    auto word = [&](quint32 &value) {
        if (left < 4)
            return false;
        value = qFromLittleEndian<quint32>(at);
        at += 4;
        left -= 4;
        return true;
    };
    QList<QImage> images;
    // The tag is its four letters in file order, read as any other word.
    quint32 tag = 0;
    quint32 count = 0;
    if (!word(tag) || tag != qFromLittleEndian<quint32>("CDPX") || !word(count))
        return {};
    for (quint32 n = 0; n < count; ++n) {
        quint32 width = 0, height = 0, format = 0;
        if (!word(width) || !word(height) || !word(format))
            return {};
        const auto f = static_cast<QImage::Format>(format);
        if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
             f != QImage::Format_ARGB32_Premultiplied) ||
            width > 4096 || height > 4096 || left / 4 < qint64(width) * height)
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

Picture::Picture(QWidget *parent)
    : QFrame(parent)
{}

void Picture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void Picture::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // One painter for the frame and the picture: each tick repaints the tiles under the field that
    // changed, and a painter's set-up costs as much as drawing the tile.
    QPainter painter(this);
    drawFrame(&painter);
    if (m_picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect natural(contentsRect().topLeft(), m_picture.deviceIndependentSize().toSize());
    painter.drawPixmap(natural, m_picture);
}

} // namespace platform
