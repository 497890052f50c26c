// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame.h"

#include <QtMath>
#include <algorithm>

namespace platform {

namespace {

// Far more pixels than any screen has, and few enough that the sums and differences of a few
// stay within an int.
constexpr double beyondAnyScreen = 1 << 28;

double bounded(double pixels)
{
    return std::clamp(pixels, -beyondAnyScreen, beyondAnyScreen);
}

QRect clientWithin(const QRect &outer, const QMargins &frame)
{
    const QSize across(frame.left() + frame.right(), frame.top() + frame.bottom());
    return {outer.topLeft() + QPoint(frame.left(), frame.top()), outer.size() - across};
}

} // namespace

QMargins logicalFrame(const QMargins &device, qreal ratio)
{
    // In floating point: a manager's frame may be anything an int holds, and its two sides
    // together more.
    auto nearest = [ratio](double pixels) { return qRound(bounded(pixels / ratio)); };
    auto covered = [ratio](double pixels) { return qCeil(bounded(pixels / ratio - 1e-9)); };
    const int left = nearest(device.left());
    const int top = nearest(device.top());
    return {left, top, covered(double(device.left()) + device.right()) - left,
            covered(double(device.top()) + device.bottom()) - top};
}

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
