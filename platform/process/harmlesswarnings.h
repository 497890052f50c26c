// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Keeps from standard error what Qt says of its neighbours that the user can do nothing about,
// though the program works on as usual: that a screen reader answered a forwarded key late (Orca
// on a loaded machine; Qt then delivers the keys itself), a warning per key and one more when the
// answer comes after all; where the session bus is disabled (nameSessionBusOrDisable()), that
// the platform theme has no bus to follow the desktop's settings on (KDE's says so at every
// start); where no runtime folder is named, that Qt defaults to one under TMPDIR; and, on an X
// server without RANDR, that Qt fakes the screen from the core protocol. Every other message goes
// where it went.
void quietHarmlessWarnings();

} // namespace platform
