// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

namespace platform {

// The screen a window is placed on and the frame the window manager will draw around it.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // The primary monitor, in device-independent pixels.
    virtual QRect screenGeometry() const = 0;
    // What the window manager has done with the mapped window: the frame known so far and the
    // client area on the screen. Told once the manager is done with the map and again, for a
    // moment, each time either changes.
    using Observed = std::function<void(const QMargins &frame, const QRect &client)>;

    // The frame around a top-level window that has its flags and size hints but is not yet
    // mapped: what the window manager announces before the map, nothing when it does not answer
    // promptly. Then `observed` follows the window through its map.
    virtual QMargins frameExtents(QWidget &window, Observed observed) = 0;
    // Asks the window manager to give the shown window the focus, and the window to take it. A
    // window shown from another one's close handler is not always activated by the manager itself.
    virtual void activate(QWidget &window) = 0;
};

class SystemDesktop : public Desktop
{
public:
    QRect screenGeometry() const override;
    QMargins frameExtents(QWidget &window, Observed observed) override;
    void activate(QWidget &window) override;
};

// Keeps a top-level window out of the task bar and the pager, on every show; while the window is
// minimised it shows there, so that the user can bring it back.
void keepOffTaskbar(QWidget &window);

// Before the map: a window of fixed size offers no resize function to the window manager.
void offerNoResize(QWidget &window);

// Before the map: a normal window without an owner that tiling managers float at its place.
void floatAtItsPlace(QWidget &window);

} // namespace platform
