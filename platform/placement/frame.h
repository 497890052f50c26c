// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

// The arithmetic between a window's outer box and its client area, free of any window system.
namespace platform {

// A window manager's frame, counted in device pixels, in the device-independent pixels of a
// window at `ratio` (above 0). The left and top edges place the window and round to the nearest;
// across, the frame is rounded up as a whole, so that the window never grows past the outer size
// asked for, even when the frame is an odd number of pixels wide or high. Whatever a manager
// tells, the arithmetic holds: a side no screen could show stays one.
QMargins logicalFrame(const QMargins &device, qreal ratio);

// A window's outer box, frame included, kept while the frame becomes known: some window managers
// tell it before the map, others only once they have framed the window, some never.
class OuterBox
{
public:
    explicit OuterBox(const QRect &outer = {})
        : m_outer(outer)
    {}

    QRect outer() const { return m_outer; }
    QMargins frame() const { return m_frame; }
    // The client area that, with the frame known so far around it, covers exactly the outer box.
    QRect client() const;

    // Takes the frame as the window manager tells it, one that leaves the client area room within
    // the outer box; true when the client area changes.
    bool learn(const QMargins &frame);

private:
    QRect m_outer;
    QMargins m_frame;
};

} // namespace platform
