// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

namespace platform {

// What the windows ask of the screen and of the window manager: where the screen is, the frame
// the manager will draw around a window, the focus, the task bar and the hints a window gives
// the manager before the map. The program's is SystemDesktop; tests fake it.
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

    // What the window manager will do with a window at the map, as far as it tells before it.
    struct Framing
    {
        // The frame it will draw around the window.
        QMargins frame;
        // Where it will put the client against where the window asks it to go.
        QPoint shift;
    };

    // The framing of a top-level window that has its flags and size hints but is not yet
    // mapped: what the window manager announces before the map, or, for a window of fixed size,
    // shows on a probe, nothing when it does not answer promptly. Then `observed` follows the
    // window through its map.
    virtual Framing frameExtents(QWidget &window, Observed observed) = 0;

    // Asks the window manager to give the shown window the focus, and the window to take it. A
    // window shown from another one's close handler is not always activated by the manager itself.
    virtual void activate(QWidget &window) = 0;

    // Keeps a top-level window out of the task bar and the pager, on every show; while the window
    // is minimised it shows there, so that the user can bring it back.
    virtual void keepOffTaskbar(QWidget &window) = 0;

    // Where the window manager put a window's client against its request at the map, off by no
    // more than its frame (its gravity forgotten: fvwm, Window Maker): where it will put the
    // client of a window shown later, which is asked for that much the other way.
    virtual void mapOffsetSeen(const QPoint &offset) = 0;

    // Before the map: a window of fixed size offers no resize function to the window manager.
    virtual void offerNoResize(QWidget &window) = 0;

    // Before the map: a normal window without an owner that tiling managers float at its place.
    virtual void floatAtItsPlace(QWidget &window) = 0;
};

} // namespace platform
