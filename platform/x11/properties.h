// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <xcb/xcb.h>

// Reading window properties and sending requests to the window manager.
namespace platform::x11 {

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type);

// The 32-bit items of a window property, empty when it is missing or of another type.
std::vector<std::uint32_t> items32(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
                                   xcb_atom_t type);

// The text of a window property of any type; empty when it is missing.
std::string text(xcb_connection_t *c, xcb_get_property_cookie_t cookie);

// The root window of the screen a window is on; XCB_WINDOW_NONE when the window is gone.
xcb_window_t rootOf(xcb_connection_t *c, xcb_get_geometry_cookie_t cookie);

// A request about one of our windows, sent to the window manager through the root window as
// EWMH asks.
void askManager(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 4> &data);

} // namespace platform::x11
