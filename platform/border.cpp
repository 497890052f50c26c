// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "border.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace platform {

Border::Border(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void Border::takeShape()
{
    const qreal ratio = devicePixelRatioF();
    m_shapedFor = ratio;
    if (ratio == std::floor(ratio) && frameWidth() > 0) {
        setMask(QRegion(rect()).subtracted(QRegion(contentsRect())));
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    } else {
        clearMask();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

bool Border::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        takeShape();
    return QFrame::event(event);
}

void Border::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Moved to a screen of another ratio without word of it: shaped from now on, and painted again.
    if (devicePixelRatioF() != m_shapedFor) {
        takeShape();
        update();
    }
}

void Border::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    takeShape();
}

void Border::showEvent(QShowEvent *event)
{
    takeShape();
    QFrame::showEvent(event);
}

} // namespace platform
