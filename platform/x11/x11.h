// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <chrono>
#include <functional>

class QWidget;
struct xcb_connection_t;

// Window-manager conversations that Qt does not hold itself. Each call does nothing, or answers
// nothing, when the program does not run on X11.
namespace platform::x11 {

class FrameWatch;

// What the window manager has done with a mapped window, in device pixels: the frame known so far
// and the client area on the screen. Told once the manager is done with the map, and again, for
// a moment, whenever either changes; each time once the manager's events have stopped for a
// frame, so that a change it makes in steps is told as a whole.
using Observed = std::function<void(const QMargins &frame, const QRect &client)>;

// The frame a window manager will put around an unmapped window that has its flags and size
// hints. Made, it asks the window manager at once; the caller may do other work before it waits
// for the answer. Then it follows the window through its map, from _NET_FRAME_EXTENTS, or from
// the frame window a manager without extents puts around it; with `keepOffTaskbar`, it puts
// back once the states that keep the window off the task bar when the manager empties them at
// the map.
class FrameQuestion
{
public:
    FrameQuestion(QWidget &window, bool keepOffTaskbar, Observed observed);
    ~FrameQuestion();
    FrameQuestion(const FrameQuestion &) = delete;
    FrameQuestion &operator=(const FrameQuestion &) = delete;

    // The answer, waited for at most `patience`; zero at once where the manager does not support
    // the request, or is known not to answer it before the map, or there is no manager at all.
    QMargins answer(std::chrono::milliseconds patience);

private:
    FrameWatch *m_watch = nullptr;
};

// Keeps the display check's connection for the first window's frame watch and asks on it, at
// once, for the atoms the conversations with the window manager use: when a window needs them,
// neither the connection nor the atoms make it wait for the server. Takes the connection over.
void keepConnection(xcb_connection_t *connection);

// Adds _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER to the unmapped window's states; a window
// shown before may have states of its own by now, which it keeps.
void setSkipTaskbar(QWidget &window, bool shownBefore);

// Asks the window manager to add (`skip`) or remove both states of a window it manages.
void requestSkipTaskbar(QWidget &window, bool skip);

// Offers the window manager no resize function for a window of fixed size, which Qt always
// offers: some managers (Window Maker) draw a resize bar otherwise. Call it before the map.
void offerNoResize(QWidget &window);

// Makes the unmapped window transient for the whole program rather than for a window of it, as
// ICCCM's group dialogs are: tiling managers float it at its place instead of tiling it, while it
// stays a normal window without an owner.
void floatAsGroupTransient(QWidget &window);

} // namespace platform::x11
