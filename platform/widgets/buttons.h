// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QPushButton;

namespace platform {

// Gives a plain window a dialog's default button: `mainDefault` is the one Enter presses, except
// while another push button of its window has the focus, which then is the default itself. Each
// button shows as the default exactly while it is one, so the look tells where Enter goes.
void defaultFollowsFocus(QPushButton &mainDefault);

} // namespace platform
