// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taskbarfilter.h"

#include "platform/x11/taskbar.h"

#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace platform {

TaskbarFilter::TaskbarFilter(QWidget &window)
    : QObject(&window)
{}

void TaskbarFilter::installOn(QWidget &window)
{
    if (!keepsOffTaskbar(window))
        window.installEventFilter(new TaskbarFilter(window));
}

bool TaskbarFilter::keepsOffTaskbar(const QWidget &window)
{
    return window.findChild<TaskbarFilter *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool TaskbarFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped, while the state can still be set as a
    // property; the window manager drops it whenever the window is withdrawn.
    auto &window = *static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        x11::setSkipTaskbar(window, m_shownBefore);
        m_shownBefore = true;
    }
    // Where the window manager lets the user minimise the window anyway, the task bar is the way
    // back to it.
    if (event->type() == QEvent::WindowStateChange) {
        const bool was =
            static_cast<QWindowStateChangeEvent *>(event)->oldState().testFlag(Qt::WindowMinimized);
        const bool is = window.isMinimized();
        if (was != is)
            x11::requestSkipTaskbar(window, !is);
    }
    return false;
}

} // namespace platform
