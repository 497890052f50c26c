// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// A sign that the window manager has read every request sent before it on the connection: an
// unseen, never mapped input-only window is resized, which the manager must pass on to the X
// server, as it does for every window it does not manage; managers read their events in order.
// So the sign tells a manager that has not answered yet, busy on a loaded machine, from one that
// will not answer. It lives on the caller's connection, whose events the caller reads and hands
// to answered(); the window is destroyed with the object.
class ManagerPing
{
public:
    ManagerPing(xcb_connection_t *c, xcb_window_t root);
    ~ManagerPing();
    ManagerPing(const ManagerPing &) = delete;
    ManagerPing &operator=(const ManagerPing &) = delete;

    // Whether the event is the resize the manager passed on.
    bool answered(const xcb_generic_event_t &event) const;

private:
    xcb_connection_t *m_c;
    xcb_window_t m_window;
};

} // namespace platform::x11
