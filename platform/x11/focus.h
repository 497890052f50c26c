// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform::x11 {

// Sets the focus on the window itself once it is on the screen, as ICCCM lets a client move the
// focus among its own windows, wherever the window manager has not given it the focus by then
// (some give it to the window under the pointer and ignore requests to activate a window): only
// while the focus is the program's, or nobody's (none, the root, the manager's own windows),
// never another program's. Where the focus falls to nobody again in the moment after, it is taken
// again, a couple of times at most. Does nothing when the program does not run on X11.
void takeFocusOnceShown(QWidget &window);

} // namespace platform::x11
