// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "properties.h"

#include "xcbreply.h"

#include <algorithm>

namespace platform::x11 {

// By hand: linking xcb-icccm or xcb-ewmh for these helpers cost the start-up 0.7 million
// instructions each (callgrind), the loader searching one more library for every symbol it binds.

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    // Only sends the request; the caller collects the reply with the cookie and can ask for more
    // in between. The length is in 32-bit units, so a value is cut after 4096 bytes.
    return xcb_get_property(c, 0, window, name, type, 0, 1024);
}

std::vector<std::uint32_t> items32(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
                                   xcb_atom_t type)
{
    auto reply = take(xcb_get_property_reply(c, cookie, nullptr));
    // A missing property comes back as a reply with type none and format 0, not as an error, so
    // testing for null alone would not catch it.
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes give three items. They are copied out while the reply still
    // holds them.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

std::string text(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    auto reply = take(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 8)
        return {};
    const auto *chars = static_cast<const char *>(xcb_get_property_value(reply.get()));
    // The value has no terminating zero, so its end comes from the length.
    return {chars, chars + xcb_get_property_value_length(reply.get())};
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_get_geometry_cookie_t cookie)
{
    auto reply = take(xcb_get_geometry_reply(c, cookie, nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

void askManager(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 4> &data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    // Fills four of the five data words; the last stays zero from the initialisation.
    std::copy(data.begin(), data.end(), message.data.data32);
    // The event goes to the clients that selected either mask on the root, which is how the
    // manager gets it though `window` names ours.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

} // namespace platform::x11
