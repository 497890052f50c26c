// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <xcb/xcb.h>

// The connections the conversations with the window manager go over, and their atoms.
namespace platform::x11 {

// Qt's own connection; null when the program does not run on X11.
xcb_connection_t *qtConnection();

// How many descriptors below the limit of open files are free, counted up to ENOUGH: a
// connection of the program's own takes one.
int freeDescriptors(int enough);
// How many the toolkit opens at a time besides those it keeps: a folder of the font settings and
// a file in it, while it reads them; a plug-in or a font file at other times.
constexpr int toolkitOpensAtOnce = 2;

// Opens the display the environment names, as Qt is about to, and tells whether it serves the
// screen asked for; Qt would abort on a display that cannot be opened, or that has no such
// screen. Where KEEP, a usable connection is kept for the first window's frame watch, and the
// atoms the conversations with the window manager use are asked for on it at once: when a window
// needs them, neither the connection nor the atoms make it wait for the server.
bool openDisplay(bool keep);

// The connection openDisplay() kept, once its atoms are read; null when there is none (any more).
xcb_connection_t *takeKeptConnection();

// The atoms of every conversation with the window manager.
enum Atom {
    SupportingWmCheck,
    Supported,
    RequestFrameExtents,
    FrameExtents,
    WmState,
    SkipTaskbar,
    SkipPager,
    WmName,
    MotifWmHints,
    WmWindowType,
    WmWindowTypeNormal,
    WmWindowTypeDialog,
    IcccmState,
    WmIcon,
    WmIconName,
    AtomCount
};
using Atoms = std::array<xcb_atom_t, AtomCount>;

// Atoms belong to the server: the same on every connection, asked for once.
const Atoms &programAtoms(xcb_connection_t *c);

} // namespace platform::x11
