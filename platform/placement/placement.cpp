// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "desktop.h"

#include <QWidget>
#include <cstdlib>

namespace platform {

Placement::Placement(QWidget &window, Desktop &desktop, Now now)
    : m_window(window)
    , m_desktop(desktop)
    , m_now(std::move(now))
{}

void Placement::placeOuter(const QRect &outer, const QSize &least)
{
    m_outerFixed = true;
    m_box = OuterBox(outer);
    m_least = least;
    // No frame is known yet: the whole outer size is the client's for now.
    request(m_box.client());
    ask();
}

void Placement::placeClient(const QRect &client)
{
    m_client = client;
    request(client);
    ask();
}

void Placement::ask()
{
    // Placed before the native window exists: some compositors honour no later move. The client
    // area is placed, not the frame: Qt asks for static gravity. Asking for the frame creates the
    // native window; the window manager sizes the frame from the window's hints, which it has by
    // then.
    m_window.winId();
    // A window of fixed size has nothing to resize; one at a given place floats there under
    // tiling managers.
    if (m_outerFixed)
        m_desktop.offerNoResize(m_window);
    else
        m_desktop.floatAtItsPlace(m_window);
    const auto [known, shift] = m_desktop.frameExtents(
        m_window, [this](const QMargins &frame, const QRect &client) { observed(frame, client); });
    // A frame no manager draws is taken as none told, and so is where the probe landed with it.
    if (!plausible(known))
        return;
    // Asked for that much the other way where the manager will put the client off its request.
    if ((m_box.learn(known) || !shift.isNull()) && m_outerFixed)
        request(QRect(wanted().topLeft() - shift, wanted().size()));
    else if (!m_outerFixed && !shift.isNull())
        request(QRect(m_client.topLeft() - shift, m_client.size()));
}

QRect Placement::wanted() const
{
    return m_outerFixed ? m_box.client() : m_client;
}

bool Placement::plausible(const QMargins &frame) const
{
    // What no manager draws: a side below zero (a manager's -1 sent as a count), a frame wider or
    // higher than the screen, or one that would leave the client area of a fixed outer box too
    // small for what it shows.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return false;
    const qint64 wide = qint64(frame.left()) + frame.right();
    const qint64 high = qint64(frame.top()) + frame.bottom();
    const QSize screen = m_desktop.screenGeometry().size();
    if (wide > screen.width() || high > screen.height())
        return false;
    const QSize outer = m_box.outer().size();
    return !m_outerFixed ||
           (outer.width() - wide >= m_least.width() && outer.height() - high >= m_least.height());
}

void Placement::observed(const QMargins &frame, const QRect &client)
{
    // Until the manager has answered the last correction, what it tells is older than it, or
    // only part of the answer (the new size at the old place). A manager that keeps the client
    // where it was is not asked again.
    if (m_before &&
        (client.topLeft() == m_before->topLeft() || client.size() != m_requested.size()))
        return;
    m_before.reset();
    const bool atTheMap = !m_toldBefore;
    m_toldBefore = true;
    const bool frameChanged = plausible(frame) && m_box.learn(frame);
    if (m_placed) {
        // Once the window has stood where it belongs, a move is the manager's own rule if it comes
        // at once (awesome keeps a new window clear of the others) or puts the frame where the
        // client was asked to go (Enlightenment, late on a loaded machine); otherwise it is
        // someone's hand (the user's, another program's), and the window stays where they put
        // it. A frame the manager tells only now, while the client stays where it stood, moves
        // the place the client belongs at (the outer box keeps its place), so it is corrected.
        const bool moved = client != *m_placed;
        const bool byTheManager =
            m_now() - m_placedAt < managersMoment ||
            client.topLeft() - QPoint(m_box.frame().left(), m_box.frame().top()) ==
                m_requested.topLeft();
        if (moved ? !byTheManager : !frameChanged)
            return;
    }
    const QRect want = wanted();
    if (client.topLeft() == want.topLeft() && m_requested.size() == want.size()) {
        m_placed = client;
        m_placedAt = m_now();
        m_lastOffset.reset();
        m_offsetGrew = 0;
        return;
    }
    // Where the client went, against where it was asked to go, is the manager's own offset. At
    // the map, where it is no more than the frame, it is the manager's way with every window.
    const QPoint offset = client.topLeft() - m_requested.topLeft();
    if (atTheMap && !offset.isNull() && client.size() == m_requested.size() && plausible(frame) &&
        std::abs(offset.x()) <= frame.left() + frame.right() &&
        std::abs(offset.y()) <= frame.top() + frame.bottom())
        m_desktop.mapOffsetSeen(offset);
    m_offsetGrew = m_lastOffset && offset.manhattanLength() > m_lastOffset->manhattanLength()
                       ? m_offsetGrew + 1
                       : 0;
    if (!givesIn())
        return;
    ++m_corrections;
    m_placed.reset();
    m_before = client;
    m_lastOffset = offset;
    request(QRect(want.topLeft() - offset, want.size()));
}

bool Placement::givesIn() const
{
    // A manager may answer a correction otherwise than the map (lwm puts its frame at the
    // request then), or clamp it (afterstep keeps the frame below the screen's top): its offset
    // changes, and the next request makes up for it. One whose offset grows at every request
    // does not give in, and one that gives in ever so slowly is left alone all the same after a
    // few requests.
    return m_offsetGrew < 2 && m_corrections < maxCorrections;
}

void Placement::request(const QRect &client)
{
    m_requested = client;
    // Both bounds change in one go: a window that is not fixed for a moment gets another frame
    // from some managers (openbox adds a resize handle). The client area is placed by itself:
    // move() would place the frame, by the frame Qt may or may not know by now.
    if (m_outerFixed)
        m_window.setFixedSize(client.size());
    m_window.setGeometry(client);
}

} // namespace platform
