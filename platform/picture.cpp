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
    QFrame::paintEvent(event);
    // With a null picture, only the frame is drawn.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at its own size from the top left inside the frame, never stretched to the widget: 200
    // pixels at a device pixel ratio of 2 cover 100.
    const QRect natural(contentsRect().topLeft(), m_picture.deviceIndependentSize().toSize());
    painter.drawPixmap(natural, m_picture);
}

} // namespace platform
