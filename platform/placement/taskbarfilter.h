// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace platform {

// Keeps the top-level window it is installed on out of the task bar and the pager: it sets the
// states before every show, while the window is unmapped, and has the window manager drop them
// while the window is minimised, so that the task bar offers the way back to it.
class TaskbarFilter : public QObject
{
    Q_OBJECT
public:
    static void installOn(QWidget &window);
    // Whether the window is kept off the task bar by a filter of its own.
    static bool keepsOffTaskbar(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TaskbarFilter(QWidget &window);

    bool m_shownBefore = false;
};

} // namespace platform
