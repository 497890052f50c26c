// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include <QPainter>

namespace platform {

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
