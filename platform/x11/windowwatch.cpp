// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowwatch.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <xcb/xcb.h>

namespace platform::x11 {

WindowWatch::WindowWatch(std::function<void()> destroyed)
    : m_destroyed(std::move(destroyed))
{}

bool WindowWatch::isShownTopLevel(quint32 id) const
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [id](const QWindow *window) {
        return window->handle() && window->isVisible() && quint32(window->winId()) == id;
    });
}

bool WindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY || m_noticed)
        return false;
    // A window the program destroys itself is no longer a shown top-level by the time the server
    // reports it: the toolkit has let go of it, or given its window a new id.
    const auto *destroy = static_cast<const xcb_destroy_notify_event_t *>(message);
    if (!isShownTopLevel(destroy->window))
        return false;
    m_noticed = true;
    // Not from inside the toolkit's event processing: closing windows there would reenter it.
    QTimer::singleShot(0, qGuiApp, m_destroyed);
    return false;
}

} // namespace platform::x11
