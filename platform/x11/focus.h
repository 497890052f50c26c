// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform::x11 {

// Where the window manager gives the focus to the window under the pointer and ignores requests
// to activate a window (Quirk::focusFollowsPointer), sets the focus on the window itself once it
// is on the screen, as ICCCM lets a client move the focus among its own windows: only while the
// focus is the program's, or nobody's (none, the root, the manager's own windows), never another
// program's. Does nothing under other managers, or when the program does not run on X11.
void takeFocusOnceShown(QWidget &window);

} // namespace platform::x11
