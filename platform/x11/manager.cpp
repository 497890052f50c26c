// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager.h"

#include "properties.h"

#include <algorithm>

namespace platform::x11 {

bool Manager::lists(xcb_atom_t feature) const
{
    return live && std::find(supported.begin(), supported.end(), feature) != supported.end();
}

bool Manager::answersBeforeMap(const Atoms &atoms) const
{
    // Fluxbox 1.3 lists the request but answers it only for windows it has framed: waiting for
    // the answer there only delays the map.
    return lists(atoms[RequestFrameExtents]) && name != "Fluxbox";
}

bool Manager::measuredByTree(const Atoms &atoms) const
{
    // Weston draws shadows and invisible borders into its frame window, and publishes no extents
    // either: its windows are measured by nothing, the client taking the whole outer size.
    return !lists(atoms[FrameExtents]) && name != "Weston WM";
}

Manager detectManager(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms)
{
    const auto checkCookie = askProperty(c, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
    const auto supportedCookie =
        xcb_get_property(c, 0, root, atoms[Supported], XCB_ATOM_ATOM, 0, 4096);
    const auto child = items32(c, checkCookie, XCB_ATOM_WINDOW);
    Manager manager;
    manager.supported = items32(c, supportedCookie, XCB_ATOM_ATOM);
    if (!child.empty()) {
        const auto childCheck =
            askProperty(c, child.front(), atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
        const auto nameCookie =
            askProperty(c, child.front(), atoms[WmName], XCB_GET_PROPERTY_TYPE_ANY);
        manager.live = items32(c, childCheck, XCB_ATOM_WINDOW) == child;
        manager.name = text(c, nameCookie);
    }
    return manager;
}

} // namespace platform::x11
