// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "field.h"

#include "twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// The pixel format of what a painter paints on, so that a look blends its text over the
// background exactly as painting there would.
QImage::Format formatOf(const QPainter &painter)
{
    const QPaintDevice *target = painter.paintEngine()->paintDevice();
    if (target->devType() == QInternal::Image)
        return static_cast<const QImage *>(target)->format();
    if (target->devType() == QInternal::Pixmap && static_cast<const QPixmap *>(target)->hasAlpha())
        return QImage::Format_ARGB32_Premultiplied;
    return QImage::Format_RGB32;
}

Field::Hold *currentHold = nullptr;

// Whether the last field painted found that nothing can be painted on the display: the toolkit
// has no paint engine for its pixels (8-bit colour), or no memory for them. Said once.
bool unpaintable = false;
bool unpaintableSaid = false;

void noteUnpaintable()
{
    unpaintable = true;
    if (unpaintableSaid)
        return;
    unpaintableSaid = true;
    std::fprintf(stderr, "%s: nothing can be drawn on the display: the window stays blank\n",
                 qPrintable(QCoreApplication::applicationName()));
}

} // namespace

Field::Hold::Hold()
    : m_outer(currentHold)
{
    currentHold = this;
}

Field::Hold::~Hold()
{
    currentHold = m_outer;
    std::for_each(m_changed.crbegin(), m_changed.crend(), [](const QPointer<Field> &field) {
        if (field && !unpaintable)
            field->repaint();
    });
}

Field::Field(QWidget *parent)
    : QWidget(parent)
{}

void Field::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (currentHold != nullptr) {
        if (std::find(currentHold->m_changed.cbegin(), currentHold->m_changed.cend(), this) ==
            currentHold->m_changed.cend())
            currentHold->m_changed.emplace_back(this);
        return;
    }
    // Painted and flushed at once; update() would post a request to the event loop and wake it
    // once more. Where nothing can be painted, trying at every tick would only fill standard error
    // with the toolkit's warnings: the window system's next expose of the window tries again.
    if (!unpaintable)
        repaint();
}

void Field::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    forgetLooks();
    update();
}

void Field::setBaselineShift(int pixels)
{
    m_baselineShift = pixels;
    forgetLooks();
    update();
}

void Field::setKeptLooks(int count)
{
    m_keptLooks = count;
    forgetLooks();
    takeOpacityFor(devicePixelRatioF());
    update();
}

bool Field::keepsLooksAt(qreal ratio) const
{
    // What lies below is the parent's own painting and the controls before this one; a parent
    // that paints no background of its own would leave its parent's showing through.
    const QWidget *parent = parentWidget();
    return m_keptLooks > 0 && isWholeRatio(ratio) && parent != nullptr &&
           (parent->isWindow() || parent->autoFillBackground());
}

void Field::takeOpacityFor(qreal ratio)
{
    // An opaque field paints every one of its pixels, so the window paints nothing under it.
    setAttribute(Qt::WA_OpaquePaintEvent, keepsLooksAt(ratio));
}

void Field::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (!painter.isActive()) {
        noteUnpaintable();
        return;
    }
    unpaintable = false;
    const qreal ratio = devicePixelRatioF();
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (!opaque || !keepsLooksAt(ratio)) {
        // Just shown, and the window has painted what lies below: the looks can wait for a new
        // text, which keeps their making out of the window's first frame. Or now on a screen of
        // another ratio, where the window painted nothing under this field this time.
        if (opaque)
            drawBelow(painter);
        drawText(painter);
        takeOpacityFor(ratio);
        return;
    }
    const QImage &base = below(formatOf(painter), ratio);
    for (const Look &look : m_looks) {
        if (look.text == m_text) {
            painter.drawImage(QPoint(), look.image);
            return;
        }
    }
    if (static_cast<int>(m_looks.size()) >= m_keptLooks) {
        painter.drawImage(QPoint(), base);
        drawText(painter);
        return;
    }
    Look look{m_text, base};
    QPainter lookPainter(&look.image);
    lookPainter.setFont(font());
    lookPainter.setLayoutDirection(layoutDirection());
    drawText(lookPainter);
    lookPainter.end();
    painter.drawImage(QPoint(), look.image);
    m_looks.push_back(std::move(look));
}

void Field::drawText(QPainter &painter) const
{
    // What a label without frame or margin paints for plain text.
    const int flags = QStyle::visualAlignment(layoutDirection(), m_alignment);
    style()->drawItemText(&painter, rect().translated(0, m_baselineShift), flags, palette(),
                          isEnabled(), m_text, foregroundRole());
}

void Field::drawBelow(QPainter &painter) const
{
    QWidget *parent = parentWidget();
    const QRect area = geometry();
    parent->render(&painter, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *control = qobject_cast<QWidget *>(child);
        if (control == nullptr || control->isWindow() || control->isHidden())
            continue;
        const QRect overlap = control->geometry() & area;
        if (overlap.isEmpty())
            continue;
        control->render(&painter, overlap.topLeft() - area.topLeft(),
                        QRegion(overlap.translated(-control->pos())), QWidget::DrawChildren);
    }
}

const QImage &Field::below(QImage::Format format, qreal ratio)
{
    if (m_below.isNull() || m_below.format() != format || m_below.devicePixelRatio() != ratio) {
        forgetLooks();
        m_below = QImage(size() * ratio, format);
        m_below.setDevicePixelRatio(ratio);
        QPainter painter(&m_below);
        drawBelow(painter);
    }
    return m_below;
}

void Field::forgetLooks()
{
    m_looks.clear();
    m_below = QImage();
}

void Field::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        forgetLooks();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void Field::moveEvent(QMoveEvent *event)
{
    forgetLooks();
    QWidget::moveEvent(event);
}

void Field::resizeEvent(QResizeEvent *event)
{
    forgetLooks();
    QWidget::resizeEvent(event);
}

void Field::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false); // until painted once
    QWidget::showEvent(event);
}

} // namespace platform
