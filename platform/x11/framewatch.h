// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "connection.h"
#include "frameprobe.h"
#include "manager.h"
#include "managerping.h"

#include <QObject>
#include <QRect>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform::x11 {

// The frame a window manager puts around one window, followed on a connection of the program's
// own: its events can be waited for before Qt's event loop runs, and Qt's event queue never sees
// them. Started for an unmapped window that has its flags and size hints, it asks the window
// manager for the frame at once, so that the caller may do other work before it waits for the
// answer. Then it follows the window through its map, from _NET_FRAME_EXTENTS, or from the frame
// window a manager without extents puts around it. Where the manager empties the states that
// keep a window off the task bar as it maps it, the watch puts them back, a few times at most. It
// deletes itself when there is nothing left to follow.
class FrameWatch : public QObject
{
    Q_OBJECT
public:
    // A watch of the window, or null when the program does not run on X11 or the window is gone.
    // `frameFirst` for a window whose frame must be known before it is seen: where the manager
    // tells nothing of its frame before the map, neither in answer to the request nor in
    // extents it publishes at the map, it is measured on a probe (FrameProbe).
    static FrameWatch *start(QWidget &window, bool keepOffTaskbar, bool frameFirst);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    // The frame the manager announces before the map, waited for until the manager has read the
    // request (ManagerPing) and at most `patience`, or the frame it gave the probe; zero where
    // the manager does not answer and publishes its extents at the map, or there is no manager
    // at all. From then on the watch follows the window from the event loop.
    QMargins answer(std::chrono::milliseconds patience);
    // Where the manager put the probe's client against where it asked to go: where it will put
    // the window's against its request at the map. For a window without a probe, that of the
    // last probe under the same manager; none where there was none.
    std::optional<QPoint> shift() const { return m_shift; }

Q_SIGNALS:
    // What the window manager has done with the mapped window, in device pixels: the frame known
    // so far and the client area on the screen. Told once the manager is done with the map, and
    // again, for a moment, whenever either changes; each time once the manager's events have
    // stopped for a frame, so that a change it makes in steps is told as a whole.
    void observed(const QMargins &frame, const QRect &client);

private:
    FrameWatch(QWidget &window, bool keepOffTaskbar, bool frameFirst);
    // Opens the connection, looks at the manager and asks it for the frame; false when there is
    // nothing to follow.
    bool ask(xcb_connection_t *qt);
    // Reads the connection's events until `done` takes one, for at most `patience`.
    bool waitFor(const std::function<bool(const xcb_generic_event_t &)> &done,
                 std::chrono::milliseconds patience);
    bool answered(const xcb_generic_event_t &event) const;
    void probeWhereNeeded();
    QMargins probedFrame();
    QPoint probeShift(const QMargins &frame);
    void follow();
    void readEvents();
    void handle(const xcb_generic_event_t &event);
    std::optional<QMargins> extentsProperty();
    QMargins frameFromTree(xcb_window_t window);
    xcb_window_t outermost(xcb_window_t client);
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
    bool m_frameFirst;
    std::unique_ptr<ManagerPing> m_ping;
    std::unique_ptr<FrameProbe> m_probe;
    bool m_probedAgain = false;
    std::optional<QPoint> m_shift;
    int m_statesPutBack = 0;
    QMargins m_known;
    QRect m_told;
    QMargins m_toldFrame;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_giveUp;
    QTimer m_settled;
    xcb_window_t m_frame = XCB_WINDOW_NONE;
};

} // namespace platform::x11
