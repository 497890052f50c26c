// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemdesktop.h"

#include "frame.h"
#include "platform/x11/focus.h"
#include "platform/x11/framewatch.h"
#include "platform/x11/hints.h"
#include "taskbarfilter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

namespace {

// The wait for the manager's answer ends as soon as the manager has read the request, answered
// or not: within a few milliseconds, later on a loaded machine, where the manager would map the
// window no sooner. Only a manager that reads nothing waits this long, and it maps nothing either.
constexpr std::chrono::milliseconds framePatience{1000};

} // namespace

QRect SystemDesktop::screenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

Desktop::Framing SystemDesktop::frameExtents(QWidget &window, Observed observed)
{
    // A window of fixed size is placed by its outer box: its client area is what the frame
    // leaves, which must be known before the window is seen.
    const bool frameFirst = window.minimumSize() == window.maximumSize();
    x11::FrameWatch *watch =
        x11::FrameWatch::start(window, TaskbarFilter::keepsOffTaskbar(window), frameFirst);
    if (watch) {
        // The window manager draws its frame unscaled, so at a ratio of 2 a 1-pixel edge is half
        // a pixel of ours.
        auto inOurPixels = [&window, observed = std::move(observed)](const QMargins &frame,
                                                                     const QRect &client) {
            const qreal ratio = window.devicePixelRatioF();
            observed(logicalFrame(frame, ratio),
                     QRect((QPointF(client.topLeft()) / ratio).toPoint(),
                           (QSizeF(client.size()) / ratio).toSize()));
        };
        QObject::connect(watch, &x11::FrameWatch::observed, &window, inOurPixels);
    }
    // Showing the window starts by polishing its controls; done while the manager answers, it
    // fills the wait.
    window.ensurePolished();
    if (!watch)
        return {};
    const qreal ratio = window.devicePixelRatioF();
    const QMargins frame = logicalFrame(watch->answer(framePatience), ratio);
    // What a probe showed, or else what the map of an earlier window did.
    const auto shift = watch->shift();
    return {frame, shift ? (QPointF(*shift) / ratio).toPoint() : m_mapOffset.value_or(QPoint())};
}

void SystemDesktop::mapOffsetSeen(const QPoint &offset)
{
    // The first window's: later ones are asked for where it says, and their offsets are what is
    // left over.
    if (!m_mapOffset)
        m_mapOffset = offset;
}

void SystemDesktop::activate(QWidget &window)
{
    window.activateWindow();
    x11::takeFocusOnceShown(window);
}

void SystemDesktop::keepOffTaskbar(QWidget &window)
{
    TaskbarFilter::installOn(window);
}

void SystemDesktop::offerNoResize(QWidget &window)
{
    x11::offerNoResize(window);
}

void SystemDesktop::floatAtItsPlace(QWidget &window)
{
    x11::floatAsGroupTransient(window);
}

} // namespace platform
