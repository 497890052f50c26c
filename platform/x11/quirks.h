// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

// What window managers do otherwise than EWMH and ICCCM lead a client to expect, each a rule for
// the managers it is seen with, by the name the manager gives itself (_NET_WM_NAME on its check
// window). What every manager is answered with alike (a frame put where the client was asked to
// go, states emptied at the map, a move right after it) is no quirk of one manager and has no row.
// docs/window-managers.md says how to add one.
namespace platform::x11 {

enum class Quirk {
    // Lists _NET_REQUEST_FRAME_EXTENTS but answers it only for windows it has framed: waiting for
    // the answer only delays the map.
    answersFrameRequestOnlyOnceFramed,
    // Draws shadows and invisible borders into its frame window and publishes no extents: the
    // client takes the whole outer size.
    frameMeasuredByNothing,
    // Says nothing of its frame before the map, neither in answer to the request nor in
    // _NET_FRAME_EXTENTS: a window of fixed size learns it from an unseen probe window with the
    // same hints.
    framesOnlyWhatItMaps,
    // Brings a window asked for off the screen back onto it: the probe goes to the screen's last
    // pixel, so that no more than its frame's corner shows, for a moment.
    bringsWindowsOntoTheScreen,
    // Gives the focus to the window under the pointer and ignores _NET_ACTIVE_WINDOW: where the
    // focus is the program's or nobody's, the program sets it on its new window itself.
    focusFollowsPointer,
    // Ignores requests to change _NET_WM_STATE while it lets the user minimise a window its hints
    // offer no minimise box: the client changes the property itself, for the task bar to read.
    ignoresStateRequests,
};

struct QuirkRule
{
    Quirk quirk{};
    // The managers' names, as they give them.
    std::array<std::string_view, 5> managers;
};

// One row for each quirk, the managers it is for in it; tests/platform/x11/tst_quirks.cpp has a
// test row for each.
inline constexpr std::array quirkRules{
    QuirkRule{Quirk::answersFrameRequestOnlyOnceFramed, {"Fluxbox"}},
    QuirkRule{Quirk::frameMeasuredByNothing, {"Weston WM"}},
    QuirkRule{Quirk::framesOnlyWhatItMaps, {"Sawfish", "ctwm", "AfterStep", "lwm", "dwm"}},
    QuirkRule{Quirk::bringsWindowsOntoTheScreen, {"ctwm", "dwm"}},
    QuirkRule{Quirk::focusFollowsPointer, {"AfterStep", "lwm", "ctwm"}},
    QuirkRule{Quirk::ignoresStateRequests, {"Sawfish", "ctwm"}},
};

// Whether the manager of that name has the quirk.
bool hasQuirk(std::string_view manager, Quirk quirk);

} // namespace platform::x11
