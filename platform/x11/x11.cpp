// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11.h"

#include "xcbreply.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <poll.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

using xcb::answeredAtoms;
using xcb::askAtoms;
using xcb::atoms;
using xcb::take;

xcb_connection_t *qtConnection()
{
    auto *x11App =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11App ? x11App->connection() : nullptr;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    return xcb_get_property(c, 0, window, name, type, 0, 1024);
}

// The 32-bit items of a window property, empty when it is missing or of another type.
std::vector<std::uint32_t> items32(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
                                   xcb_atom_t type)
{
    auto reply = take(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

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
    AtomCount
};
constexpr std::array<const char *, AtomCount> atomNames{
    "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",   "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",       "_NET_WM_STATE",    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_NAME"};
using Atoms = std::array<xcb_atom_t, AtomCount>;

// The display check's connection, kept for the first frame watch, with the atoms asked for on it.
struct Kept
{
    xcb_connection_t *connection = nullptr;
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};

    Kept() = default;
    Kept(const Kept &) = delete;
    Kept &operator=(const Kept &) = delete;
    ~Kept()
    {
        if (connection)
            xcb_disconnect(connection);
    }
};
Kept kept;

// Atoms belong to the server: the same on every connection, asked for once.
const Atoms &programAtoms(xcb_connection_t *c)
{
    static std::optional<Atoms> known;
    if (known)
        return *known;
    if (kept.connection) {
        const Atoms answered = answeredAtoms(kept.connection, kept.cookies);
        if (std::find(answered.begin(), answered.end(), XCB_ATOM_NONE) == answered.end())
            known = answered;
    }
    if (!known)
        known = atoms<AtomCount>(c, atomNames);
    return *known;
}

// The kept connection, once its answers are read; null when there is none.
xcb_connection_t *takeKeptConnection()
{
    if (!kept.connection)
        return nullptr;
    programAtoms(kept.connection);
    return std::exchange(kept.connection, nullptr);
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_get_geometry_cookie_t cookie)
{
    auto reply = take(xcb_get_geometry_reply(c, cookie, nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// _NET_WM_STATE and the two states that keep a window out of the task bar and the pager.
std::array<xcb_atom_t, 3> wmStateAtoms(xcb_connection_t *c)
{
    const Atoms &atom = programAtoms(c);
    return {atom[WmState], atom[SkipTaskbar], atom[SkipPager]};
}

// The text of a window property of any type; empty when it is missing.
std::string text(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    auto reply = take(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 8)
        return {};
    const auto *chars = static_cast<const char *>(xcb_get_property_value(reply.get()));
    return {chars, chars + xcb_get_property_value_length(reply.get())};
}

// Fluxbox 1.3 lists _NET_REQUEST_FRAME_EXTENTS but answers it only for windows it has framed:
// waiting for the answer there only delays the map.
bool answersBeforeMap(const std::string &managerName)
{
    return managerName != "Fluxbox";
}

// A request about one of our windows, sent to the window manager through the root window as
// EWMH asks.
void askManager(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 4> &data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
}

// Follows one window's frame on a connection of its own: its events can be waited for before
// Qt's event loop runs, and Qt's event queue never sees them.
class FrameWatch : public QObject
{
public:
    FrameWatch(QWidget &window, std::function<void(const QMargins &)> learned)
        : QObject(&window)
        , m_window(static_cast<xcb_window_t>(window.winId()))
        , m_learned(std::move(learned))
    {}

    ~FrameWatch() override
    {
        m_notifier.reset();
        if (m_c)
            xcb_disconnect(m_c);
    }

    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    // Asks for the frame and waits for the answer, then goes on following the window from the
    // event loop; false when there is nothing to follow.
    bool start(xcb_connection_t *qt, std::chrono::milliseconds patience);
    QMargins known() const { return m_known; }

private:
    bool waitForAnswer(xcb_window_t root, std::chrono::milliseconds patience);
    void readEvents();
    void handle(const xcb_generic_event_t &event);
    std::optional<QMargins> extentsProperty();
    QMargins frameFromTree();
    void report(const QMargins &frame);
    void finish();

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_window;
    Atoms m_atoms{};
    bool m_managerSetsExtents = false;
    bool m_frameFromTree = false;
    bool m_mapped = false;
    bool m_done = false;
    QMargins m_known;
    std::function<void(const QMargins &)> m_learned;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_giveUp;
};

bool FrameWatch::start(xcb_connection_t *qt, std::chrono::milliseconds patience)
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
    const xcb_window_t root = rootOf(m_c, geometry);
    if (root == XCB_WINDOW_NONE)
        return false;

    // A stale check window left behind by a manager that has died does not count.
    const auto checkCookie = askProperty(m_c, root, m_atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
    const auto supportedCookie =
        xcb_get_property(m_c, 0, root, m_atoms[Supported], XCB_ATOM_ATOM, 0, 4096);
    const auto child = items32(m_c, checkCookie, XCB_ATOM_WINDOW);
    const auto supported = items32(m_c, supportedCookie, XCB_ATOM_ATOM);
    std::string managerName;
    bool live = false;
    if (!child.empty()) {
        const auto childCheck =
            askProperty(m_c, child.front(), m_atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
        const auto nameCookie =
            askProperty(m_c, child.front(), m_atoms[WmName], XCB_GET_PROPERTY_TYPE_ANY);
        live = items32(m_c, childCheck, XCB_ATOM_WINDOW) == child;
        managerName = text(m_c, nameCookie);
    }
    auto lists = [&](Atom feature) {
        return live &&
               std::find(supported.begin(), supported.end(), m_atoms[feature]) != supported.end();
    };
    m_managerSetsExtents = lists(FrameExtents);
    // Only a manager without EWMH is measured by its frame window: others (Weston) may draw
    // shadows and invisible borders into it.
    m_frameFromTree = !live;

    const bool answered = lists(RequestFrameExtents) && answersBeforeMap(managerName) &&
                          waitForAnswer(root, patience);
    if (answered) {
        if (auto extents = extentsProperty())
            m_known = *extents;
    }

    m_notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_c), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FrameWatch::readEvents);
    // A manager that never maps the window, or maps it very late, leaves nothing to wait for.
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(std::chrono::seconds(10));
    connect(&m_giveUp, &QTimer::timeout, this, &FrameWatch::finish);
    m_giveUp.start();
    // Events read along with the replies above wait in xcb's queue, not on the socket.
    QTimer::singleShot(0, this, &FrameWatch::readEvents);
    return true;
}

bool FrameWatch::waitForAnswer(xcb_window_t root, std::chrono::milliseconds patience)
{
    askManager(m_c, root, m_window, m_atoms[RequestFrameExtents], {});
    // Showing the window starts by polishing its controls; done now, it fills the wait.
    static_cast<QWidget *>(parent())->ensurePolished();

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

void FrameWatch::readEvents()
{
    while (!m_done) {
        auto event = take(xcb_poll_for_event(m_c));
        if (!event)
            break;
        handle(*event);
    }
    if (xcb_connection_has_error(m_c))
        finish();
}

void FrameWatch::handle(const xcb_generic_event_t &event)
{
    switch (event.response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
        if (change.atom != m_atoms[FrameExtents] || change.state != XCB_PROPERTY_NEW_VALUE)
            return;
        if (auto extents = extentsProperty()) {
            report(*extents);
            if (m_mapped)
                finish();
        }
        return;
    }
    case XCB_DESTROY_NOTIFY:
        finish();
        return;
    case XCB_MAP_NOTIFY:
        m_mapped = true;
        // Reparented by now; a manager that publishes extents may still be on its way to it.
        if (auto extents = extentsProperty()) {
            report(*extents);
            finish();
        } else if (m_frameFromTree) {
            report(frameFromTree());
            finish();
        } else if (!m_managerSetsExtents) {
            finish();
        }
        return;
    default:
        return;
    }
}

std::optional<QMargins> FrameWatch::extentsProperty()
{
    const auto extents =
        items32(m_c, askProperty(m_c, m_window, m_atoms[FrameExtents], XCB_ATOM_CARDINAL),
                XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    auto side = [](std::uint32_t v) { return static_cast<int>(std::min(v, 4096u)); };
    return QMargins(side(extents[0]), side(extents[2]), side(extents[1]), side(extents[3]));
}

// The frame as the window the manager reparented ours into draws it: the outermost window below
// the root, border included.
QMargins FrameWatch::frameFromTree()
{
    xcb_window_t frame = m_window;
    for (;;) {
        auto tree = take(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, frame), nullptr));
        if (!tree)
            return {};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == m_window)
        return {};
    const auto frameCookie = xcb_get_geometry(m_c, frame);
    const auto clientCookie = xcb_get_geometry(m_c, m_window);
    const auto offsetCookie = xcb_translate_coordinates(m_c, m_window, frame, 0, 0);
    auto outer = take(xcb_get_geometry_reply(m_c, frameCookie, nullptr));
    auto client = take(xcb_get_geometry_reply(m_c, clientCookie, nullptr));
    auto offset = take(xcb_translate_coordinates_reply(m_c, offsetCookie, nullptr));
    if (!outer || !client || !offset)
        return {};
    const int border = outer->border_width;
    const int left = offset->dst_x + border;
    const int top = offset->dst_y + border;
    const int right = outer->width + 2 * border - left - client->width;
    const int bottom = outer->height + 2 * border - top - client->height;
    return {std::max(left, 0), std::max(top, 0), std::max(right, 0), std::max(bottom, 0)};
}

void FrameWatch::report(const QMargins &frame)
{
    if (frame == m_known)
        return;
    m_known = frame;
    m_learned(frame);
}

void FrameWatch::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_notifier.reset();
    m_giveUp.stop();
    deleteLater();
}

} // namespace

QMargins watchFrameExtents(QWidget &window, std::chrono::milliseconds patience,
                           std::function<void(const QMargins &device)> learned)
{
    xcb_connection_t *qt = qtConnection();
    if (!qt)
        return {};
    auto *watch = new FrameWatch(window, std::move(learned));
    if (!watch->start(qt, patience)) {
        delete watch;
        return {};
    }
    return watch->known();
}

void keepConnection(xcb_connection_t *connection)
{
    if (kept.connection)
        xcb_disconnect(kept.connection);
    kept.connection = connection;
    kept.cookies = askAtoms(kept.connection, atomNames);
    xcb_flush(kept.connection);
}

void setSkipTaskbar(QWidget &window, bool shownBefore)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto [stateAtom, skipTaskbar, skipPager] = wmStateAtoms(c);
    // Only Qt sets the states of a window that has never been shown, and none of these two: they
    // are added without asking for the others.
    if (!shownBefore) {
        const std::array<xcb_atom_t, 2> both{skipTaskbar, skipPager};
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, stateAtom, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(both.size()), both.data());
        xcb_flush(c);
        return;
    }
    auto states = items32(c, askProperty(c, id, stateAtom, XCB_ATOM_ATOM), XCB_ATOM_ATOM);
    for (const xcb_atom_t state : {skipTaskbar, skipPager}) {
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

void requestSkipTaskbar(QWidget &window, bool skip)
{
    xcb_connection_t *c = qtConnection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry = xcb_get_geometry(c, id);
    const auto [stateAtom, skipTaskbar, skipPager] = wmStateAtoms(c);
    const xcb_window_t root = rootOf(c, geometry);
    if (root == XCB_WINDOW_NONE)
        return;
    // 1 adds, 0 removes; the last item says that a normal application asks.
    askManager(c, root, id, stateAtom, {skip ? 1u : 0u, skipTaskbar, skipPager, 1u});
}

} // namespace platform::x11
