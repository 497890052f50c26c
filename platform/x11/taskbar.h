// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"

class QWidget;

// The window states that keep a window out of the task bar and the pager.
namespace platform::x11 {

// Whether the window has both states.
bool hasSkipStates(xcb_connection_t *c, xcb_window_t window);

// Adds both states to the window's property itself, as a client may only while the window is
// unmapped, or where the window manager does not handle them.
void appendSkipStates(xcb_connection_t *c, xcb_window_t window);

// Asks the window manager to add or remove both states of a mapped window.
void requestSkipStates(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, bool skip);

// Adds both states to the unmapped window's states; a window shown before may have states of its
// own by now, which it keeps. Does nothing when the program does not run on X11.
void setSkipTaskbar(QWidget &window, bool shownBefore);

// Asks the window manager to add (`skip`) or remove both states of a window it manages. Does
// nothing when the program does not run on X11.
void requestSkipTaskbar(QWidget &window, bool skip);

} // namespace platform::x11
