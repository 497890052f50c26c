// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11.h"

#include "xcbreply.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace platform::x11 {

namespace {

xcb_connection_t *connection()
{
    auto *x11App =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11App ? x11App->connection() : nullptr;
}

using xcb::atom;
using xcb::take;

// The 32-bit items of a window property, empty when it is missing or of another type.
std::vector<std::uint32_t> property32(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    auto reply = take(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    auto reply = take(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a live EWMH window manager lists the feature: a stale check window left behind by a
// manager that has died does not count.
bool managerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t feature)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto child = property32(c, root, check, XCB_ATOM_WINDOW);
    if (child.empty() || property32(c, child.front(), check, XCB_ATOM_WINDOW) != child)
        return false;
    const auto supported = property32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

} // namespace

bool available()
{
    return connection() != nullptr;
}

QMargins requestFrameExtents(QWidget &window, std::chrono::milliseconds patience)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !managerSupports(c, root, request))
        return {};

    const xcb_atom_t extentsAtom = atom(c, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);

    // The answer is a property on our window; polling it keeps Qt's event queue out of the way.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const auto extents = property32(c, id, extentsAtom, XCB_ATOM_CARDINAL);
        if (extents.size() == 4) {
            auto side = [](std::uint32_t v) { return static_cast<int>(std::min(v, 4096u)); };
            return {side(extents[0]), side(extents[2]), side(extents[1]), side(extents[3])};
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        // Openbox answers within a few milliseconds; a fine poll keeps start-up from waiting
        // longer.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void setSkipTaskbar(QWidget &window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t stateAtom = atom(c, "_NET_WM_STATE");
    auto states = property32(c, id, stateAtom, XCB_ATOM_ATOM);
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = atom(c, name);
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

} // namespace platform::x11
