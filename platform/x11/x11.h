// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <chrono>
#include <functional>

class QWidget;
struct xcb_connection_t;

// Window-manager conversations that Qt does not hold itself. Each call does nothing, or answers
// nothing, when the program does not run on X11.
namespace platform::x11 {

// Asks the window manager which frame it will put around the unmapped window (in device pixels)
// and waits for the answer at most `patience`; a manager that does not support the request, or is
// known not to answer it before the map, or no manager at all, gives zero at once. Then follows
// the window through its map: where the frame becomes known only then (from _NET_FRAME_EXTENTS,
// or from the frame window a manager without EWMH puts around it) and differs from the answer,
// `learned` gets it, once.
QMargins watchFrameExtents(QWidget &window, std::chrono::milliseconds patience,
                           std::function<void(const QMargins &device)> learned);

// Keeps the display check's connection for the first window's frame watch and asks on it, at
// once, for the atoms the conversations with the window manager use: when a window needs them,
// neither the connection nor the atoms make it wait for the server. Takes the connection over.
void keepConnection(xcb_connection_t *connection);

// Adds _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER to the unmapped window's states; a window
// shown before may have states of its own by now, which it keeps.
void setSkipTaskbar(QWidget &window, bool shownBefore);

// Asks the window manager to add (`skip`) or remove both states of a window it manages.
void requestSkipTaskbar(QWidget &window, bool skip);

} // namespace platform::x11
