// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quirks.h"

#include <algorithm>

namespace platform::x11 {

// Looks the manager's name up in quirkRules by exact, case-sensitive match; a manager without a
// name has no quirk.
bool hasQuirk(std::string_view manager, Quirk quirk)
{
    return !manager.empty() &&
           std::any_of(quirkRules.begin(), quirkRules.end(), [&](const QuirkRule &rule) {
               return rule.quirk == quirk && rule.manager == manager;
           });
}

} // namespace platform::x11
