// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

// Runs a setting-up of a widget now, and again after each of the widget's events of the given
// kinds (a new desktop scheme or font reaches a widget as a palette or font change). What the
// setting-up itself sets off is not followed. Lives as long as the widget.
class Follower : public QObject
{
public:
    Follower(QWidget &widget, std::initializer_list<QEvent::Type> events,
             std::function<void()> apply)
        : QObject(&widget)
        , m_events(events)
        , m_apply(std::move(apply))
    {
        widget.installEventFilter(this);
        run();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        for (QEvent::Type type : m_events) {
            if (event->type() == type)
                run();
        }
        return false;
    }

private:
    void run()
    {
        if (m_running)
            return;
        m_running = true;
        m_apply();
        m_running = false;
    }

    std::vector<QEvent::Type> m_events;
    std::function<void()> m_apply;
    bool m_running = false;
};

} // namespace platform
