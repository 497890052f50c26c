// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame.h"

#include <QtMath>

namespace platform {

QMargins logicalFrame(const QMargins &device, qreal ratio)
{
    auto nearest = [ratio](int pixels) { return qRound(pixels / ratio); };
    auto covered = [ratio](int pixels) { return qCeil(pixels / ratio - 1e-9); };
    const int left = nearest(device.left());
    const int top = nearest(device.top());
    return {left, top, covered(device.left() + device.right()) - left,
            covered(device.top() + device.bottom()) - top};
}

namespace {

QRect clientWithin(const QRect &outer, const QMargins &frame)
{
    const QSize across(frame.left() + frame.right(), frame.top() + frame.bottom());
    return {outer.topLeft() + QPoint(frame.left(), frame.top()),
            outer.size().expandedTo(across + QSize(1, 1)) - across};
}

} // namespace

QRect OuterBox::client() const
{
    return clientWithin(m_outer, m_frame);
}

bool OuterBox::learn(const QMargins &frame)
{
    const bool changed = clientWithin(m_outer, frame) != clientWithin(m_outer, m_frame);
    m_frame = frame;
    return changed;
}

} // namespace platform
