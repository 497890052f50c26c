// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "properties.h"

#include "xcbreply.h"

#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace platform::x11 {

using xcb::take;

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    return xcb_get_property(c, 0, window, name, type, 0, 1024);
}

// EWMH's own readers take one property each, most through the struct of all its atoms.
std::vector<std::uint32_t> items32(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
                                   xcb_atom_t type)
{
    auto reply = take(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

std::string text(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    xcb_icccm_get_text_property_reply_t property{};
    if (xcb_icccm_get_text_property_reply(c, cookie, &property, nullptr) == 0)
        return {};
    std::string chars;
    if (property.format == 8)
        chars.assign(property.name, property.name_len);
    xcb_icccm_get_text_property_reply_wipe(&property);
    return chars;
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_get_geometry_cookie_t cookie)
{
    auto reply = take(xcb_get_geometry_reply(c, cookie, nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

void askManager(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 4> &data)
{
    // Its length is in bytes.
    xcb_ewmh_send_client_message(c, window, root, type, sizeof(data), data.data());
    xcb_flush(c);
}

} // namespace platform::x11
