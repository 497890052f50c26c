// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager.h"

#include "properties.h"
#include "xcbreply.h"

#include <algorithm>
#include <optional>

namespace platform::x11 {

// Finds out from the X server which window manager runs and what can be expected of it.
// detectManager() fills a Manager from properties of the root window and of the check window they
// point to; the queries then combine those fields without asking the server again. One result is
// kept for the whole program, set by rememberManager() or by the first call of displayManager().
bool Manager::lists(xcb_atom_t feature) const
{
    return live && std::find(supported.begin(), supported.end(), feature) != supported.end();
}

bool Manager::has(Quirk quirk) const
{
    return live && hasQuirk(name, quirk);
}

bool Manager::answersBeforeMap(const Atoms &atoms) const
{
    return lists(atoms[RequestFrameExtents]);
}

bool Manager::measuredByTree(const Atoms &atoms) const
{
    return !lists(atoms[FrameExtents]) && !has(Quirk::frameMeasuredByNothing);
}

bool Manager::framesOnlyWhatItMaps(const Atoms &atoms) const
{
    // measuredByTree() is also true with no manager at all, since lists() and has() are false
    // unless one is live; `running` rules that case out.
    return running && measuredByTree(atoms);
}

Manager detectManager(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms)
{
    // The three requests on the root go out before the first reply is awaited, so they share one
    // round trip.
    const auto checkCookie = askProperty(c, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
    // The length counts 32-bit units, so up to 4096 atoms are read, where askProperty() would stop
    // at 1024.
    const auto supportedCookie =
        xcb_get_property(c, 0, root, atoms[Supported], XCB_ATOM_ATOM, 0, 4096);
    const auto rootCookie = xcb_get_window_attributes(c, root);
    const auto child = items32(c, checkCookie, XCB_ATOM_WINDOW);
    Manager manager;
    // The root's event masks are every client's together; only a manager redirects.
    if (auto attributes = take(xcb_get_window_attributes_reply(c, rootCookie, nullptr)))
        manager.running = (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    manager.supported = items32(c, supportedCookie, XCB_ATOM_ATOM);
    if (!child.empty()) {
        const auto childCheck =
            askProperty(c, child.front(), atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
        const auto nameCookie =
            askProperty(c, child.front(), atoms[WmName], XCB_GET_PROPERTY_TYPE_ANY);
        manager.name = text(c, nameCookie);
        // lwm names itself on its check window but leaves out the window's reference to itself;
        // the check window of a manager that has died is gone, and tells no name.
        const auto selfCheck = items32(c, childCheck, XCB_ATOM_WINDOW);
        // A check window that holds some other window's id is not live, even if it has a name;
        // only a missing reference is made up for by the name.
        manager.live = selfCheck == child || (selfCheck.empty() && !manager.name.empty());
        if (manager.live)
            manager.check = child.front();
    }
    return manager;
}

namespace {
std::optional<Manager> remembered;
}

void rememberManager(const Manager &manager)
{
    remembered = manager;
}

const Manager &displayManager()
{
    if (remembered)
        return *remembered;
    // An empty Manager is stored first, so without an X connection this and later calls return it,
    // until rememberManager() replaces it.
    remembered.emplace();
    xcb_connection_t *c = qtConnection();
    if (!c)
        return *remembered;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen)
        remembered = detectManager(c, screen->root, programAtoms(c));
    return *remembered;
}

} // namespace platform::x11
