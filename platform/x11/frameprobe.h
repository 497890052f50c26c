// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// An unseen stand-in for a window about to be mapped, with the same size and hints but no name
// and no icon (no tool takes it for the program's window), mapped at the screen's last pixel, off
// the screen but for its frame's corner, first: a window
// manager that tells nothing of its frame before the map frames the probe as it will frame the
// window, and the frame can be measured on it. It lives on the caller's connection, whose events
// the caller reads and hands to framed(); it is destroyed with the object.
class FrameProbe
{
public:
    FrameProbe(xcb_connection_t *c, xcb_window_t root, xcb_window_t window);
    ~FrameProbe();
    FrameProbe(const FrameProbe &) = delete;
    FrameProbe &operator=(const FrameProbe &) = delete;

    xcb_window_t window() const { return m_probe; }
    // Takes an event of the connection; true once the manager is done with the probe: it has
    // mapped it and given it its ICCCM state, as it does last.
    bool framed(const xcb_generic_event_t &event);
    // Whether the manager has mapped it, framed or not.
    bool mapped() const { return m_mapped; }
    // Where it asked to go, its client's corner on the root window.
    int askedX() const { return m_x; }
    int askedY() const { return m_y; }
    // The size it asked for, the window's.
    int askedWidth() const { return m_width; }
    int askedHeight() const { return m_height; }

private:
    void copyHints(xcb_window_t window, int x, int y);

    xcb_connection_t *m_c;
    xcb_window_t m_probe = XCB_WINDOW_NONE;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_mapped = false;
    bool m_stated = false;
};

} // namespace platform::x11
