// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "managerping.h"

#include <cstdint>

namespace platform::x11 {

ManagerPing::ManagerPing(xcb_connection_t *c, xcb_window_t root)
    : m_c(c)
    , m_window(xcb_generate_id(c))
{
    // Off the screen and never mapped; the X server tells of a resize only when the size changes.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, 0, m_window, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const std::uint32_t width = 2;
    xcb_configure_window(c, m_window, XCB_CONFIG_WINDOW_WIDTH, &width);
    xcb_flush(c);
}

ManagerPing::~ManagerPing()
{
    xcb_destroy_window(m_c, m_window);
    xcb_flush(m_c);
}

bool ManagerPing::answered(const xcb_generic_event_t &event) const
{
    return (event.response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
           reinterpret_cast<const xcb_configure_notify_event_t &>(event).window == m_window;
}

} // namespace platform::x11
