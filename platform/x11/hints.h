// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What a window tells the window manager before the map, beyond what Qt tells it. Each call does
// nothing when the program does not run on X11.
namespace platform::x11 {

// Offers the window manager no resize function for a window of fixed size, which Qt always
// offers: some managers (Window Maker) draw a resize bar otherwise.
void offerNoResize(QWidget &window);

// Makes the unmapped window transient for the whole program rather than for a window of it, as
// ICCCM's group dialogs are: tiling managers float it at its place instead of tiling it, while it
// stays a normal window without an owner.
void floatAsGroupTransient(QWidget &window);

} // namespace platform::x11
