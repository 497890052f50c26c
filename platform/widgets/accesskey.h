// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractButton;

namespace platform {

// Every press of the button's access key clicks it once, at once, however fast the presses come;
// the button shows its pressed look for a moment after each. Qt instead animates the button for
// 100 ms before the click and merges the presses that come meanwhile into that one click.
void clickOnEveryAccessKey(QAbstractButton &button);

} // namespace platform
