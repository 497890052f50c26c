// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus.h"

#include "manager.h"
#include "xcbreply.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace platform::x11 {

namespace {

// A manager may move the focus to nobody just after the map (vtwm, on a loaded machine, as the
// closed countdown window goes): the window takes it back within this moment, a couple of times
// at most. A later move is the user's.
constexpr std::chrono::seconds managersMoment{2};
constexpr int maxRetakes = 2;

// Every window a client makes has an id of the client's own range: the program's windows share
// its connection's range, the manager's the range of its check window.
bool sameClient(xcb_connection_t *c, xcb_window_t a, xcb_window_t b)
{
    const std::uint32_t mask = xcb_get_setup(c)->resource_id_mask;
    return (a & ~mask) == (b & ~mask);
}

// Only from nobody, or from another window of the program's too (`fromOwn`).
void takeFocusNow(QWidget &window, bool fromOwn)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    auto focus = take(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus)
        return;
    const xcb_window_t holder = focus->focus;
    const auto *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const Manager &manager = displayManager();
    // The manager's windows are those of its check window's client, or, for a manager without
    // EWMH, of the frame it put the window into.
    auto managers = [&](xcb_window_t held) {
        if (manager.check != XCB_WINDOW_NONE)
            return sameClient(c, held, manager.check);
        auto tree = take(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
        return tree && tree->parent != tree->root && sameClient(c, held, tree->parent);
    };
    const bool nobodys = holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT ||
                         (screen && holder == screen->root) || managers(holder);
    if (holder == id || (!nobodys && !(fromOwn && sameClient(c, holder, id))))
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
}

// Waits for the window to be exposed, which it is once the manager has mapped it, and then for a
// moment watches the focus leave it.
class FocusOnceShown : public QObject
{
public:
    explicit FocusOnceShown(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {}

    void shown()
    {
        m_shown = true;
        takeFocusNow(m_window, true);
        QTimer::singleShot(managersMoment, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_shown &&
            static_cast<QWindow *>(watched)->isExposed()) {
            shown();
        } else if (event->type() == QEvent::FocusOut && m_shown && m_retakes < maxRetakes &&
                   m_window.isVisible()) {
            // Never from a window of the program's own: the user's next one.
            ++m_retakes;
            takeFocusNow(m_window, false);
        }
        return false;
    }

private:
    QWidget &m_window;
    bool m_shown = false;
    int m_retakes = 0;
};

} // namespace

void takeFocusOnceShown(QWidget &window)
{
    if (!qtConnection())
        return;
    QWindow *handle = window.windowHandle();
    if (!handle)
        return;
    auto *watch = new FocusOnceShown(window);
    handle->installEventFilter(watch);
    if (handle->isExposed())
        watch->shown();
}

} // namespace platform::x11
