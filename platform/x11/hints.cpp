// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints.h"

#include "connection.h"
#include "properties.h"

#include <QWidget>

namespace platform::x11 {

void offerNoResize(QWidget &window)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    // Neither xcb-util nor Qt has a writer of Motif hints. Flags (functions and decorations
    // given), functions, decorations, input mode, status. The functions: move and close. The
    // decorations: border, title and menu, without the resize handle.
    constexpr std::uint32_t functionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t moveAndClose = 0x04 | 0x20;
    constexpr std::uint32_t borderTitleMenu = 0x02 | 0x08 | 0x10;
    const std::array<std::uint32_t, 5> hints{functionsAndDecorations, moveAndClose, borderTitleMenu,
                                             0, 0};
    const xcb_atom_t motif = programAtoms(c)[MotifWmHints];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), motif,
                        motif, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(c);
}

namespace {

constexpr std::uint32_t decorationsGiven = 0x2;
constexpr std::uint32_t border = 0x2;

std::vector<std::uint32_t> motifHints(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_atom_t motif = programAtoms(c)[MotifWmHints];
    return items32(c, askProperty(c, window, motif, motif), motif);
}

} // namespace

bool asksForBorder(xcb_connection_t *c, xcb_window_t window)
{
    const auto hints = motifHints(c, window);
    return hints.size() >= 3 && (hints[0] & decorationsGiven) && (hints[2] & border);
}

void repeatDecorationsAsFunctions(xcb_connection_t *c, xcb_window_t window)
{
    auto hints = motifHints(c, window);
    if (hints.size() < 3)
        return;
    hints[1] = hints[2];
    const xcb_atom_t motif = programAtoms(c)[MotifWmHints];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(c);
}

void floatAsGroupTransient(QWidget &window)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    // Qt makes a dialog without a parent transient for its hidden leader window, and sets
    // WM_TRANSIENT_FOR for nothing else; Mutter takes a window of type DIALOG without a real owner
    // into the task bar. A dialog of type NORMAL is neither.
    const Atoms &atom = programAtoms(c);
    const xcb_atom_t normal = atom[WmWindowTypeNormal];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        atom[WmWindowType], XCB_ATOM_ATOM, 32, 1, &normal);
    xcb_flush(c);
}

} // namespace platform::x11
