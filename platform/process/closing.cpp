// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "closing.h"

#include <QCloseEvent>

namespace platform {

namespace {
std::int16_t outsideCause = -1;
}

std::int16_t unloadMode(const QCloseEvent &event)
{
    // Checked first: closes made from code during an outside shutdown are not spontaneous and
    // would otherwise count as formCode.
    if (outsideCause >= UnloadMode::appWindows)
        return outsideCause;
    return event.spontaneous() ? UnloadMode::formControlMenu : UnloadMode::formCode;
}

void beginOutsideShutdown(std::int16_t reason)
{
    // A reason of 0 or 1 is stored as 2, so outsideShutdown() holds after this call.
    outsideCause = reason < UnloadMode::appWindows ? UnloadMode::appWindows : reason;
}

void endOutsideShutdown()
{
    outsideCause = -1;
}

bool outsideShutdown()
{
    return outsideCause >= UnloadMode::appWindows;
}

} // namespace platform
