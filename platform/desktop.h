// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// The screen a window is placed on and the frame the window manager will draw around it.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // The primary monitor, in device-independent pixels.
    virtual QRect screenGeometry() const = 0;
    // The frame around a top-level window that has its flags and size hints but is not yet
    // mapped; nothing when no window manager answers.
    virtual QMargins frameExtents(QWidget &window) = 0;
    // Asks the window manager to give the shown window the focus, and the window to take it. A
    // window shown from another one's close handler is not always activated by the manager itself.
    virtual void activate(QWidget &window) = 0;
};

class SystemDesktop : public Desktop
{
public:
    QRect screenGeometry() const override;
    QMargins frameExtents(QWidget &window) override;
    void activate(QWidget &window) override;
};

// Keeps a top-level window out of the task bar and the pager, on every show.
void keepOffTaskbar(QWidget &window);

} // namespace platform
