// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

// What window managers do otherwise than EWMH and ICCCM lead a client to expect, and that nothing
// they do shows before it matters, each a rule for the managers it is seen with, by the name the
// manager gives itself (_NET_WM_NAME on its check window). What a manager's behaviour shows (it
// tells its frame before the map, at it, or not at all; it gives the focus or leaves it) is
// answered by that behaviour, whatever the manager's name, and has no row; so is what every
// manager is answered with alike (a frame put where the client was asked to go, states emptied
// at the map, a move right after it).
// docs/window-managers.md says how to add one.
namespace platform::x11 {

enum class Quirk {
    // Draws shadows and invisible borders into its frame window and publishes no extents: the
    // client takes the whole outer size.
    frameMeasuredByNothing,
    // Ignores requests to change _NET_WM_STATE while it lets the user minimise a window its hints
    // offer no minimise box: the client changes the property itself, for the task bar to read.
    ignoresStateRequests,
};

struct QuirkRule
{
    Quirk quirk{};
    // The manager's name, as it gives it.
    std::string_view manager;
};

// A row for each quirk and manager it is for, as many as there are;
// tests/platform/x11/tst_quirks.cpp has a test row for each.
inline constexpr std::array quirkRules{
    QuirkRule{Quirk::frameMeasuredByNothing, "Weston WM"},
    QuirkRule{Quirk::ignoresStateRequests, "Sawfish"},
    QuirkRule{Quirk::ignoresStateRequests, "ctwm"},
};

// Whether the manager of that name has the quirk.
bool hasQuirk(std::string_view manager, Quirk quirk);

} // namespace platform::x11
