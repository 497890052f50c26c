// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <chrono>

class QWidget;

// Window-manager conversations that Qt does not hold itself. Each call does nothing, or answers
// nothing, when the program does not run on X11.
namespace platform::x11 {

bool available();

// Asks the window manager which frame it will put around the unmapped window (in device pixels)
// and waits for the answer at most `patience`; a manager that does not support the request, or no
// manager at all, gives zero at once.
QMargins requestFrameExtents(QWidget &window, std::chrono::milliseconds patience);

// Adds _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER to the unmapped window's states.
void setSkipTaskbar(QWidget &window);

} // namespace platform::x11
