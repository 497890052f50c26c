// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame request before the map.

#include "framewatch.h"
#include "properties.h"
#include "xcbreply.h"

#include <QWidget>
#include <cstdlib>
#include <poll.h>

namespace platform::x11 {

using xcb::take;

FrameWatch::FrameWatch(QWidget &window, bool keepOffTaskbar, Observed observed)
    : QObject(&window)
    , m_window(static_cast<xcb_window_t>(window.winId()))
    , m_keepOffTaskbar(keepOffTaskbar)
    , m_observed(std::move(observed))
{}

bool FrameWatch::ask(xcb_connection_t *qt)
{
    m_c = takeKeptConnection();
    if (!m_c)
        m_c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_c))
        return false;
    // Qt's requests that made the window and set its hints must reach the server before ours,
    // which come on another connection, and before the window manager reads them.
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));

    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_window, XCB_CW_EVENT_MASK, &mask);
    const auto geometry = xcb_get_geometry(m_c, m_window);
    m_atoms = programAtoms(m_c);
    m_root = rootOf(m_c, geometry);
    if (m_root == XCB_WINDOW_NONE)
        return false;
    m_manager = detectManager(m_c, m_root, m_atoms);
    m_asked = m_manager.answersBeforeMap(m_atoms);
    if (m_asked)
        askManager(m_c, m_root, m_window, m_atoms[RequestFrameExtents], {});
    return true;
}

QMargins FrameWatch::answer(std::chrono::milliseconds patience)
{
    if (m_asked && waitForAnswer(patience)) {
        if (auto extents = extentsProperty())
            m_known = *extents;
    }
    follow();
    return m_known;
}

bool FrameWatch::waitForAnswer(std::chrono::milliseconds patience)
{
    // The answer is a change of the window's property; nothing else can happen to the unmapped
    // window meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        while (auto event = take(xcb_poll_for_event(m_c))) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event.get());
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                change->atom == m_atoms[FrameExtents])
                return true;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(m_c))
            return false;
        pollfd readable{xcb_get_file_descriptor(m_c), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

FrameQuestion::FrameQuestion(QWidget &window, bool keepOffTaskbar, Observed observed)
{
    xcb_connection_t *qt = qtConnection();
    if (!qt)
        return;
    m_watch = new FrameWatch(window, keepOffTaskbar, std::move(observed));
    if (!m_watch->ask(qt)) {
        delete m_watch;
        m_watch = nullptr;
    }
}

FrameQuestion::~FrameQuestion()
{
    // Not waited for: followed all the same.
    if (m_watch)
        m_watch->answer(std::chrono::milliseconds(0));
}

QMargins FrameQuestion::answer(std::chrono::milliseconds patience)
{
    if (!m_watch)
        return {};
    return std::exchange(m_watch, nullptr)->answer(patience);
}

} // namespace platform::x11
