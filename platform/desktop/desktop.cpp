// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include "frame.h"
#include "platform/x11/x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace platform {

namespace {

// A window manager that answers does so within a few milliseconds. One that does not answer
// costs no more than this; its frame is learned after the map instead.
constexpr std::chrono::milliseconds framePatience{20};

class TaskbarFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped, while the state can still be set
        // as a property; the window manager drops it whenever the window is withdrawn.
        auto &window = *static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            x11::setSkipTaskbar(window, m_shownBefore);
            m_shownBefore = true;
        }
        // Where the window manager lets the user minimise the window anyway, the task bar is
        // the way back to it.
        if (event->type() == QEvent::WindowStateChange) {
            const bool was = static_cast<QWindowStateChangeEvent *>(event)->oldState().testFlag(
                Qt::WindowMinimized);
            const bool is = window.isMinimized();
            if (was != is)
                x11::requestSkipTaskbar(window, !is);
        }
        return false;
    }

private:
    bool m_shownBefore = false;
};

} // namespace

QRect SystemDesktop::screenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QMargins SystemDesktop::frameExtents(QWidget &window, Observed observed)
{
    // The window manager draws its frame unscaled, so at a ratio of 2 a 1-pixel edge is half a
    // pixel of ours.
    const bool offTaskbar =
        window.findChild<TaskbarFilter *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    x11::FrameQuestion question(
        window, offTaskbar,
        [&window, observed = std::move(observed)](const QMargins &frame, const QRect &client) {
            const qreal ratio = window.devicePixelRatioF();
            observed(logicalFrame(frame, ratio),
                     QRect((QPointF(client.topLeft()) / ratio).toPoint(),
                           (QSizeF(client.size()) / ratio).toSize()));
        });
    // Showing the window starts by polishing its controls; done while the manager answers, it
    // fills the wait.
    window.ensurePolished();
    return logicalFrame(question.answer(framePatience), window.devicePixelRatioF());
}

void SystemDesktop::activate(QWidget &window)
{
    window.activateWindow();
}

void keepOffTaskbar(QWidget &window)
{
    window.installEventFilter(new TaskbarFilter(&window));
}

void offerNoResize(QWidget &window)
{
    x11::offerNoResize(window);
}

void floatAtItsPlace(QWidget &window)
{
    x11::floatAsGroupTransient(window);
}

} // namespace platform
