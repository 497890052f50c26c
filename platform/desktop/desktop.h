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
    // Called with the frame once the window manager tells it only after the map.
    using FrameLearned = std::function<void(const QMargins &frame)>;

    // The frame around a top-level window that has its flags and size hints but is not yet
    // mapped: what the window manager announces before the map, nothing when it does not answer
    // promptly. Where the frame becomes known only once the window is mapped and it differs from
    // that answer, `learned` gets it then, once.
    virtual QMargins frameExtents(QWidget &window, FrameLearned learned) = 0;
    // Asks the window manager to give the shown window the focus, and the window to take it. A
    // window shown from another one's close handler is not always activated by the manager itself.
    virtual void activate(QWidget &window) = 0;
};

class SystemDesktop : public Desktop
{
public:
    QRect screenGeometry() const override;
    QMargins frameExtents(QWidget &window, FrameLearned learned) override;
    void activate(QWidget &window) override;
};

// Keeps a top-level window out of the task bar and the pager, on every show; while the window is
// minimised it shows there, so that the user can bring it back.
void keepOffTaskbar(QWidget &window);

} // namespace platform
