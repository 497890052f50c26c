// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taskbar.h"

#include "manager.h"
#include "properties.h"

#include <QWidget>
#include <algorithm>

namespace platform::x11 {

// Puts the two skip states on a window in one of two ways: by changing its state property
// directly, or by a message that leaves the change to the window manager. setSkipTaskbar takes the
// first way and requestSkipTaskbar the second, both on Qt's connection and doing nothing without
// one. The other functions work on the connection they are given, so FrameWatch can call them on
// its own.
bool hasSkipStates(xcb_connection_t *c, xcb_window_t window)
{
    const Atoms &atom = programAtoms(c);
    const auto states =
        items32(c, askProperty(c, window, atom[WmState], XCB_ATOM_ATOM), XCB_ATOM_ATOM);
    auto has = [&states](xcb_atom_t state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    // One state alone is not enough, and a missing property reads as an empty list, so it gives
    // false.
    return has(atom[SkipTaskbar]) && has(atom[SkipPager]);
}

void appendSkipStates(xcb_connection_t *c, xcb_window_t window)
{
    const Atoms &atom = programAtoms(c);
    const std::array<xcb_atom_t, 2> both{atom[SkipTaskbar], atom[SkipPager]};
    // Appending keeps the states already there without reading them, but each call adds both atoms
    // again, even if they are listed.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, atom[WmState], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(both.size()), both.data());
    xcb_flush(c);
}

void requestSkipStates(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, bool skip)
{
    const Atoms &atom = programAtoms(c);
    // 1 adds, 0 removes; the last item says that a normal application asks.
    askManager(c, root, window, atom[WmState],
               {skip ? 1u : 0u, atom[SkipTaskbar], atom[SkipPager], 1u});
}

namespace {

// Both states added to the window's property, or taken out of it, by the client itself.
void writeSkipStates(xcb_connection_t *c, xcb_window_t window, bool skip)
{
    const Atoms &atom = programAtoms(c);
    const std::array<xcb_atom_t, 2> both{atom[SkipTaskbar], atom[SkipPager]};
    auto states = items32(c, askProperty(c, window, atom[WmState], XCB_ATOM_ATOM), XCB_ATOM_ATOM);
    states.erase(std::remove_if(states.begin(), states.end(),
                                [&both](xcb_atom_t state) {
                                    return std::find(both.begin(), both.end(), state) != both.end();
                                }),
                 states.end());
    if (skip)
        states.insert(states.end(), both.begin(), both.end());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom[WmState], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

} // namespace

void setSkipTaskbar(QWidget &window, bool shownBefore)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Only Qt sets the states of a window that has never been shown, and none of these two: they
    // are added without asking for the others.
    if (!shownBefore) {
        appendSkipStates(c, id);
        return;
    }
    writeSkipStates(c, id, true);
}

void requestSkipTaskbar(QWidget &window, bool skip)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A manager that ignores the request leaves the property to the client, and a task bar reads
    // it there.
    if (displayManager().has(Quirk::ignoresStateRequests)) {
        writeSkipStates(c, id, skip);
        return;
    }
    const xcb_window_t root = rootOf(c, xcb_get_geometry(c, id));
    if (root != XCB_WINDOW_NONE)
        requestSkipStates(c, root, id, skip);
}

} // namespace platform::x11
