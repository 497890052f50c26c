// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frameprobe.h"

#include "connection.h"
#include "xcbreply.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::x11 {

FrameProbe::FrameProbe(xcb_connection_t *c, xcb_window_t root, xcb_window_t window)
    : m_c(c)
{
    const auto rootCookie = xcb_get_geometry(c, root);
    const auto windowCookie = xcb_get_geometry(c, window);
    auto screen = take(xcb_get_geometry_reply(c, rootCookie, nullptr));
    auto geometry = take(xcb_get_geometry_reply(c, windowCookie, nullptr));
    if (!screen || !geometry)
        return;
    // The screen's last pixel: many managers bring a window asked for wholly off the screen onto
    // it (ctwm, dwm, i3 centre it), where it would show whole, and tell nothing then of where they
    // put a client against its request; at the last pixel they leave it, and at most the corner
    // of its frame shows, for a moment.
    m_x = screen->width - 1;
    m_y = screen->height - 1;
    m_width = geometry->width;
    m_height = geometry->height;
    const int x = m_x;
    const int y = m_y;
    m_probe = xcb_generate_id(c);
    // No background: whatever shows of it, for a moment, is what was there.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_probe, root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), geometry->width, geometry->height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    copyHints(window, x, y);
    xcb_map_window(c, m_probe);
    xcb_flush(c);
}

FrameProbe::~FrameProbe()
{
    if (m_probe == XCB_WINDOW_NONE)
        return;
    xcb_destroy_window(m_c, m_probe);
    xcb_flush(m_c);
}

void FrameProbe::copyHints(xcb_window_t window, int x, int y)
{
    const Atoms &atom = programAtoms(m_c);
    auto listed = take(xcb_list_properties_reply(m_c, xcb_list_properties(m_c, window), nullptr));
    if (!listed)
        return;
    const xcb_atom_t *names = xcb_list_properties_atoms(listed.get());
    // The names and the icon tell the manager nothing of the frame, and tools that look for the
    // program's window by its name must not find the probe.
    const std::array<xcb_atom_t, 5> left{XCB_ATOM_WM_NAME, XCB_ATOM_WM_ICON_NAME, atom[WmName],
                                         atom[WmIconName], atom[WmIcon]};
    std::vector<std::pair<xcb_atom_t, xcb_get_property_cookie_t>> asked;
    for (int i = 0; i < xcb_list_properties_atoms_length(listed.get()); ++i) {
        if (std::find(left.begin(), left.end(), names[i]) == left.end())
            asked.emplace_back(names[i], xcb_get_property(m_c, 0, window, names[i],
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, 4096));
    }
    for (const auto &[name, cookie] : asked) {
        auto reply = take(xcb_get_property_reply(m_c, cookie, nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            continue;
        const auto length = static_cast<std::uint32_t>(xcb_get_property_value_length(reply.get()));
        const auto units = reply->format == 0 ? 0 : length / (reply->format / 8);
        std::vector<std::uint8_t> value(
            static_cast<const std::uint8_t *>(xcb_get_property_value(reply.get())),
            static_cast<const std::uint8_t *>(xcb_get_property_value(reply.get())) + length);
        // The size hints say where the probe asks to go, as a user's request would, so that the
        // manager leaves it there rather than place it on the screen. By hand: see properties.cpp.
        if (name == XCB_ATOM_WM_NORMAL_HINTS && reply->format == 32 && units >= 3) {
            auto *hints = reinterpret_cast<std::uint32_t *>(value.data());
            constexpr std::uint32_t userAndProgramPosition = 0x1 | 0x4;
            hints[0] |= userAndProgramPosition;
            hints[1] = static_cast<std::uint32_t>(x);
            hints[2] = static_cast<std::uint32_t>(y);
        }
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_probe, name, reply->type, reply->format,
                            units, value.data());
    }
}

bool FrameProbe::framed(const xcb_generic_event_t &event)
{
    switch (event.response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        m_mapped =
            m_mapped || reinterpret_cast<const xcb_map_notify_event_t &>(event).window == m_probe;
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
        m_stated =
            m_stated || (change.window == m_probe && change.atom == programAtoms(m_c)[IcccmState] &&
                         change.state == XCB_PROPERTY_NEW_VALUE);
        break;
    }
    default:
        break;
    }
    return m_mapped && m_stated;
}

} // namespace platform::x11
