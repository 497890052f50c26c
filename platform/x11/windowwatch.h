// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

namespace platform::x11 {

// Notices when another client destroys one of the program's shown top-level windows, which no
// user can do and after which the toolkit goes on as if the window were still there.
class WindowWatch : public QAbstractNativeEventFilter
{
public:
    // `destroyed` runs from the event loop, once, after the first such window has gone.
    explicit WindowWatch(std::function<void()> destroyed);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    bool isShownTopLevel(quint32 id) const;

    std::function<void()> m_destroyed;
    bool m_noticed = false;
};

} // namespace platform::x11
