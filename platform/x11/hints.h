// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

class QWidget;

// What a window tells the window manager before the map, beyond what Qt tells it. Each call does
// nothing when the program does not run on X11.
namespace platform::x11 {

// Offers the window manager no resize function for a window of fixed size, which Qt always
// offers: some managers (Window Maker) draw a resize bar otherwise.
void offerNoResize(QWidget &window);

// Whether the unmapped window's Motif hints ask for a border, and so for a frame.
bool asksForBorder(xcb_connection_t *c, xcb_window_t window);

// Repeats the unmapped window's Motif decorations in the word of its functions, for a manager
// that reads its decorations from there (fvwm1 draws no frame at all for the functions of move
// and close). Only there: every other manager reads that word as the functions it offers.
void repeatDecorationsAsFunctions(xcb_connection_t *c, xcb_window_t window);

// Makes the unmapped window transient for the whole program rather than for a window of it, as
// ICCCM's group dialogs are: tiling managers float it at its place instead of tiling it, while it
// stays a normal window without an owner.
void floatAsGroupTransient(QWidget &window);

} // namespace platform::x11
