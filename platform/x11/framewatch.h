// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"
#include "manager.h"
#include "x11.h"

#include <QObject>
#include <QRect>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QWidget;

namespace platform::x11 {

// Follows one window's frame on a connection of its own: its events can be waited for before
// Qt's event loop runs, and Qt's event queue never sees them. It asks for the frame before the
// map (framerequest.cpp), then follows the window from the event loop (framewatch.cpp) and
// deletes itself when there is nothing left to follow.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget &window, bool keepOffTaskbar, Observed observed);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    // Opens the connection, looks at the manager and asks it for the frame; false when there is
    // nothing to follow.
    bool ask(xcb_connection_t *qt);
    // Waits for the answer, then goes on following the window from the event loop.
    QMargins answer(std::chrono::milliseconds patience);

private:
    bool waitForAnswer(std::chrono::milliseconds patience);
    void follow();
    void readEvents();
    void handle(const xcb_generic_event_t &event);
    std::optional<QMargins> extentsProperty();
    QMargins frameFromTree();
    xcb_window_t outermost();
    void mapped();
    void changed();
    void tell();
    void keepStates();
    void finish();

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_window;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    Atoms m_atoms{};
    Manager m_manager;
    bool m_asked = false;
    bool m_mapped = false;
    bool m_done = false;
    bool m_keepOffTaskbar;
    int m_statesPutBack = 0;
    bool m_telling = true;
    QMargins m_known;
    QRect m_told;
    QMargins m_toldFrame;
    Observed m_observed;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_giveUp;
    QTimer m_settled;
    xcb_window_t m_frame = XCB_WINDOW_NONE;
};

} // namespace platform::x11
