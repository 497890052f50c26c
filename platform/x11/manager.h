// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"
#include "quirks.h"

#include <string>
#include <vector>

// Which window manager runs, what it says it supports, and what it does otherwise.
namespace platform::x11 {

struct Manager
{
    // Some manager runs, EWMH or not: a client redirects the root window's structure requests,
    // as only a window manager does.
    bool running = false;
    // An EWMH manager runs: its check window names itself. A stale check window left behind by a
    // manager that has died does not count.
    bool live = false;
    std::string name;
    // Its check window: a window the manager made, as its other windows are.
    xcb_window_t check = XCB_WINDOW_NONE;
    std::vector<xcb_atom_t> supported;

    bool lists(xcb_atom_t feature) const;
    // Whether the running manager has the quirk (platform/x11/quirks.h).
    bool has(Quirk quirk) const;
    // Whether it may tell the frame of a window it has not framed yet, in answer to
    // _NET_REQUEST_FRAME_EXTENTS: it lists the request.
    bool answersBeforeMap(const Atoms &atoms) const;
    // Whether its frame is known only from the window it reparents ours into (or from the border
    // it gives ours), since it publishes no extents.
    bool measuredByTree(const Atoms &atoms) const;
    // Whether a manager runs that tells nothing of its frame until it has framed the window: it
    // has no EWMH, or it publishes no extents. Its frame can be learned before the window is
    // seen only on a window it frames first (FrameProbe).
    bool framesOnlyWhatItMaps(const Atoms &atoms) const;
};

Manager detectManager(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms);

// The manager of Qt's display, as the first frame watch found it, or looked at now on Qt's
// connection where none has yet: what the windows' hints, focus and states depend on.
const Manager &displayManager();
// Kept for displayManager(), by a frame watch that has just looked.
void rememberManager(const Manager &manager);

} // namespace platform::x11
