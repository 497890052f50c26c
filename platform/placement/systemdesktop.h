// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <optional>

namespace platform {

// The desktop the program runs on: Qt's screen, and the window manager as X11 reaches it. Where
// the program does not run on X11, the window manager tells nothing and is asked nothing.
class SystemDesktop : public Desktop
{
public:
    QRect screenGeometry() const override;
    Framing frameExtents(QWidget &window, Observed observed) override;
    void activate(QWidget &window) override;
    void keepOffTaskbar(QWidget &window) override;
    void offerNoResize(QWidget &window) override;
    void floatAtItsPlace(QWidget &window) override;
    void mapOffsetSeen(const QPoint &offset) override;

private:
    std::optional<QPoint> m_mapOffset;
};

} // namespace platform
