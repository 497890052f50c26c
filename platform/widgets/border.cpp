// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "border.h"

#include "twips.h"

#include <QEvent>

namespace platform {

Border::Border(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void Border::takeShape(bool opaque)
{
    const qreal ratio = devicePixelRatioF();
    m_shapedFor = ratio;
    const bool whole = isWholeRatio(ratio) && frameWidth() > 0;
    if (whole)
        setMask(QRegion(rect()).subtracted(QRegion(contentsRect())));
    else
        clearMask();
    setAttribute(Qt::WA_OpaquePaintEvent, whole && opaque);
}

bool Border::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        takeShape(false);
    return QFrame::event(event);
}

void Border::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Moved to a screen of another ratio without word of it: shaped from now on, and painted again.
    if (devicePixelRatioF() != m_shapedFor) {
        takeShape(false);
        update();
        return;
    }
    // Opaque from the second painting on: in the window's first, the controls under the border are
    // painted whole, which is quicker than painting them around it.
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        takeShape(true);
}

void Border::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    takeShape(false);
}

void Border::showEvent(QShowEvent *event)
{
    takeShape(false);
    QFrame::showEvent(event);
}

} // namespace platform
