// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include "x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace platform {

namespace {

// A window manager answers within a few milliseconds; past this we go on with no frame rather
// than keep the user waiting.
constexpr std::chrono::milliseconds framePatience{250};

class TaskbarFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped, while the state can still be set
        // as a property; the window manager drops it whenever the window is withdrawn.
        if (event->type() == QEvent::Show && !event->spontaneous())
            x11::setSkipTaskbar(*static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

QRect SystemDesktop::screenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QMargins SystemDesktop::frameExtents(QWidget &window)
{
    const QMargins device = x11::requestFrameExtents(window, framePatience);
    // The window manager draws its frame unscaled, so at a ratio of 2 a 1-pixel edge is half a
    // pixel of ours. The left and top edges place the window and round to the nearest; across,
    // the frame is rounded up as a whole, so that the window never grows past the outer size
    // asked for, even when the frame is an odd number of pixels wide or high.
    const qreal ratio = window.devicePixelRatioF();
    auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    auto covered = [ratio](int pixels) { return qCeil(pixels / ratio - 1e-9); };
    const int left = logical(device.left());
    const int top = logical(device.top());
    return {left, top, covered(device.left() + device.right()) - left,
            covered(device.top() + device.bottom()) - top};
}

void SystemDesktop::activate(QWidget &window)
{
    window.activateWindow();
}

void keepOffTaskbar(QWidget &window)
{
    window.installEventFilter(new TaskbarFilter(&window));
}

} // namespace platform
