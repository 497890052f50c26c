// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

class QCloseEvent;

// Why a window is being closed, numbered as the windows' close handlers expect.
namespace platform {

namespace UnloadMode {
inline constexpr std::int16_t formControlMenu = 0; // close box, system menu, close key
inline constexpr std::int16_t formCode = 1;        // the program's own code
inline constexpr std::int16_t appWindows = 2;      // the desktop session is ending
inline constexpr std::int16_t appTaskManager = 3;  // asked to stop by a signal
} // namespace UnloadMode

// The reason behind a close event: an outside cause while one is under way, otherwise the user
// (a close the window system delivers) or the program (a close from code).
std::int16_t unloadMode(const QCloseEvent &event);

// From now on every close has this outside cause (2 or above).
void beginOutsideShutdown(std::int16_t reason);
void endOutsideShutdown();
bool outsideShutdown();

} // namespace platform
