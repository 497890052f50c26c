// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"

// The window states that keep a window out of the task bar and the pager.
namespace platform::x11 {

// Whether the window has both states.
bool hasSkipStates(xcb_connection_t *c, xcb_window_t window);

// Adds both states to the window's property itself, as a client may only while the window is
// unmapped, or where the window manager does not handle them.
void appendSkipStates(xcb_connection_t *c, xcb_window_t window);

// Asks the window manager to add or remove both states of a mapped window.
void requestSkipStates(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, bool skip);

} // namespace platform::x11
