// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame.h"

#include <QtMath>

namespace platform {

QMargins logicalFrame(const QMargins &device, qreal ratio)
{
    auto nearest = [ratio](int pixels) { return qRound(pixels / ratio); };
    // The small allowance keeps a quotient that is whole but for floating-point error from
    // rounding up.
    auto covered = [ratio](int pixels) { return qCeil(pixels / ratio - 1e-9); };
    const int left = nearest(device.left());
    const int top = nearest(device.top());
    // Right and bottom take the rest of the rounded-up total: at ratio 1.5, borders of 2 and 2
    // give left 1, total 3, right 2.
    return {left, top, covered(device.left() + device.right()) - left,
            covered(device.top() + device.bottom()) - top};
}

QRect OuterBox::client() const
{
    const QSize across(m_frame.left() + m_frame.right(), m_frame.top() + m_frame.bottom());
    // A frame larger than the outer box still leaves a client of 1 by 1.
    return {m_outer.topLeft() + QPoint(m_frame.left(), m_frame.top()),
            m_outer.size().expandedTo(across + QSize(1, 1)) - across};
}

bool OuterBox::learn(const QMargins &frame)
{
    const QRect before = client();
    m_frame = frame;
    return client() != before;
}

} // namespace platform
