// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/placement/desktop.h"

#include <QStringList>
#include <QWidget>

// A screen of the test's size and a window manager that announces the test's frame, and records
// which windows the program asked it to activate, to keep off the task bar, to offer no resize
// function and to float at their place.
class FakeDesktop : public platform::Desktop
{
public:
    QRect screen{0, 0, 1024, 768};
    QMargins frame;
    // Where the manager will put the client against its request, as it tells before the map.
    QPoint shift;
    int frameRequests = 0;
    // The size the window was fixed at when it asked for its frame (a window manager sizes the
    // frame from the hints), or an invalid size when it was not fixed.
    QSize fixedAtRequest;
    // Tells the window what the window manager did with it once it is mapped.
    Observed observe;
    // The object name of each window asked for, marked when it was not shown at the time.
    QStringList activated;
    QStringList offTaskbar;
    QStringList notResizable;
    QStringList floating;
    // What the window told of the manager's offset at the map.
    QList<QPoint> mapOffsets;

    QRect screenGeometry() const override { return screen; }
    Framing frameExtents(QWidget &window, Observed observed) override
    {
        ++frameRequests;
        fixedAtRequest =
            window.minimumSize() == window.maximumSize() ? window.minimumSize() : QSize();
        observe = std::move(observed);
        return {frame, shift};
    }
    void activate(QWidget &window) override
    {
        using namespace Qt::StringLiterals;
        activated << window.objectName() + (window.isVisible() ? u""_s : u" (hidden)"_s);
    }
    void keepOffTaskbar(QWidget &window) override { offTaskbar << window.objectName(); }
    void offerNoResize(QWidget &window) override { notResizable << window.objectName(); }
    void floatAtItsPlace(QWidget &window) override { floating << window.objectName(); }
    void mapOffsetSeen(const QPoint &offset) override { mapOffsets << offset; }
};
