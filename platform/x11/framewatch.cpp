// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framewatch.h"

#include "hints.h"
#include "properties.h"
#include "taskbar.h"
#include "xcbreply.h"

#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <poll.h>

namespace platform::x11 {

namespace {

// Once the window is mapped and its frame known, what the manager still does to it comes within
// a few frames: its answers to the program's corrections, its own rewriting of the window's
// states. A manager that never maps the window, or never tells the frame it announces, leaves
// nothing to wait for after the longer time.
constexpr std::chrono::milliseconds afterMap{1000};
constexpr std::chrono::seconds atMost{10};
// About one frame of the screen: the events of one change by the manager come together.
constexpr std::chrono::milliseconds quiet{16};
constexpr int maxStatesPutBack = 2;
// A manager maps the probe within a few milliseconds; afterstep waits 200 ms before it manages
// any window.
constexpr std::chrono::milliseconds probePatience{400};

// Where the manager put the last probe's client against its request: where it puts the client of
// a window of ours shown later without a probe, on the same display.
std::optional<QPoint> probedShift;

} // namespace

FrameWatch *FrameWatch::start(QWidget &window, bool keepOffTaskbar, bool frameFirst)
{
    xcb_connection_t *qt = qtConnection();
    if (!qt)
        return nullptr;
    auto *watch = new FrameWatch(window, keepOffTaskbar, frameFirst);
    if (!watch->ask(qt)) {
        delete watch;
        return nullptr;
    }
    return watch;
}

FrameWatch::FrameWatch(QWidget &window, bool keepOffTaskbar, bool frameFirst)
    : QObject(&window)
    , m_window(static_cast<xcb_window_t>(window.winId()))
    , m_keepOffTaskbar(keepOffTaskbar)
    , m_frameFirst(frameFirst)
{}

bool FrameWatch::ask(xcb_connection_t *qt)
{
    m_c = takeKeptConnection();
    // Under a tight limit of open files the toolkit needs the last descriptors for the settings,
    // plug-ins and font files it opens: the window then goes without a watch.
    if (!m_c && freeDescriptors(toolkitOpensAtOnce + 1) <= toolkitOpensAtOnce)
        return false;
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
    rememberManager(m_manager);
    m_asked = m_manager.answersBeforeMap(m_atoms);
    if (m_asked) {
        askManager(m_c, m_root, m_window, m_atoms[RequestFrameExtents], {});
        m_ping = std::make_unique<ManagerPing>(m_c, m_root);
    } else {
        probeWhereNeeded();
    }
    return true;
}

void FrameWatch::probeWhereNeeded()
{
    // A manager that publishes its extents at the map tells them in time to fit the window as it
    // appears, and a probe would show there: several bring a window wholly onto the screen (KWin).
    // One that publishes none tells its frame only by framing a window.
    if (m_frameFirst && m_manager.framesOnlyWhatItMaps(m_atoms))
        m_probe = std::make_unique<FrameProbe>(m_c, m_root, m_window);
}

QMargins FrameWatch::answer(std::chrono::milliseconds patience)
{
    if (m_asked) {
        // The answer, or the sign that the manager has read the request and let it be: it
        // answers only for windows it has framed (Fluxbox).
        bool letBe = false;
        const bool told = waitFor(
            [this, &letBe](const auto &event) {
                letBe = m_ping->answered(event);
                return letBe || answered(event);
            },
            patience);
        m_ping.reset();
        if (told && !letBe) {
            if (auto extents = extentsProperty())
                m_known = *extents;
        } else {
            probeWhereNeeded();
        }
    }
    if (m_probe)
        m_known = probedFrame();
    else if (probedShift && m_manager.framesOnlyWhatItMaps(m_atoms))
        m_shift = *probedShift;
    follow();
    return m_known;
}

bool FrameWatch::waitFor(const std::function<bool(const xcb_generic_event_t &)> &done,
                         std::chrono::milliseconds patience)
{
    // Nothing else can happen to the unmapped window meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        while (auto event = take(xcb_poll_for_event(m_c))) {
            if (done(*event))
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

bool FrameWatch::answered(const xcb_generic_event_t &event) const
{
    // The answer is a change of the window's property.
    const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
    return (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
           change.atom == m_atoms[FrameExtents];
}

QMargins FrameWatch::probedFrame()
{
    const bool framed = waitFor(
        [this](const xcb_generic_event_t &event) { return m_probe->framed(event); }, probePatience);
    if (!framed && !m_probe->mapped()) {
        m_probe.reset();
        return {};
    }
    const xcb_window_t probe = m_probe->window();
    const QMargins frame = frameFromTree(probe);
    // A manager that framed the probe with nothing, though its hints ask for a border, read
    // them otherwise than Motif does (fvwm1): the window tells it again in its way, and the
    // frame is measured on a probe that tells the same.
    if (frame.isNull() && !m_probedAgain && outermost(probe) != probe &&
        asksForBorder(m_c, m_window)) {
        m_probedAgain = true;
        repeatDecorationsAsFunctions(m_c, m_window);
        m_probe.reset();
        probeWhereNeeded();
        return probedFrame();
    }
    // A manager that fits its frame into the size asked for (xmonad, its border) shrinks the
    // client itself: the window asks for its outer size, as it would with no frame.
    auto client = take(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, probe), nullptr));
    const bool fitsItself = client && !frame.isNull() &&
                            client->width + frame.left() + frame.right() == m_probe->askedWidth() &&
                            client->height + frame.top() + frame.bottom() == m_probe->askedHeight();
    m_shift = fitsItself ? QPoint() : probeShift(frame);
    probedShift = *m_shift;
    m_probe.reset();
    return fitsItself ? QMargins() : frame;
}

QPoint FrameWatch::probeShift(const QMargins &frame)
{
    const xcb_window_t probe = m_probe->window();
    const bool border = outermost(probe) == probe;
    auto place = take(xcb_translate_coordinates_reply(
        m_c, xcb_translate_coordinates(m_c, probe, m_root, 0, 0), nullptr));
    // One that leaves its frame near the place asked for puts the window where it put the
    // probe; one that placed the probe itself, or brought it onto the screen, tells nothing by it.
    const QPoint offset =
        place ? QPoint(place->dst_x - m_probe->askedX(), place->dst_y - m_probe->askedY())
              : QPoint();
    const bool nearby = place && std::abs(offset.x()) <= frame.left() + frame.right() &&
                        std::abs(offset.y()) <= frame.top() + frame.bottom();
    if (nearby)
        return offset;
    // A manager that gives the window a border in place of a frame mostly leaves the border's
    // corner where the client asked to go, and the client that much further, as the X server
    // does.
    return border ? QPoint(frame.left(), frame.top()) : QPoint();
}

FrameWatch::~FrameWatch()
{
    m_notifier.reset();
    if (m_c)
        xcb_disconnect(m_c);
}

void FrameWatch::follow()
{
    m_notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_c), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FrameWatch::readEvents);
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(atMost);
    connect(&m_giveUp, &QTimer::timeout, this, &FrameWatch::finish);
    m_giveUp.start();
    m_settled.setSingleShot(true);
    m_settled.setInterval(quiet);
    connect(&m_settled, &QTimer::timeout, this, &FrameWatch::tell);
    // Events read along with the replies so far wait in xcb's queue, not on the socket.
    QTimer::singleShot(0, this, &FrameWatch::readEvents);
}

void FrameWatch::readEvents()
{
    while (!m_done) {
        auto event = take(xcb_poll_for_event(m_c));
        if (!event)
            break;
        handle(*event);
    }
    if (!m_done && xcb_connection_has_error(m_c))
        finish();
}

void FrameWatch::handle(const xcb_generic_event_t &event)
{
    switch (event.response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
        if (change.atom == m_atoms[WmState] && m_mapped) {
            changed();
        } else if (change.atom == m_atoms[FrameExtents] && change.state == XCB_PROPERTY_NEW_VALUE) {
            if (auto extents = extentsProperty())
                m_known = *extents;
            if (m_mapped) {
                m_giveUp.start(afterMap);
                changed();
            }
        }
        return;
    }
    case XCB_CONFIGURE_NOTIFY:
        // Of our window, or of the frame around it, which some managers move without telling
        // the client (evilwm).
        if (m_mapped)
            changed();
        return;
    case XCB_MAP_NOTIFY:
        mapped();
        return;
    case XCB_UNMAP_NOTIFY: {
        const auto &unmap = reinterpret_cast<const xcb_unmap_notify_event_t &>(event);
        if (m_mapped && unmap.window == m_window)
            finish();
        return;
    }
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window == m_window)
            finish();
        return;
    default:
        return;
    }
}

void FrameWatch::mapped()
{
    m_mapped = true;
    // A reparenting manager has put the window into its frame before it maps it. Extents set
    // before the map are read again: a manager may have changed them since (enlightenment sets
    // them before the map and leaves the client as it was).
    const auto extents = extentsProperty();
    if (extents)
        m_known = *extents;
    if (extents || !m_manager.lists(m_atoms[FrameExtents]))
        m_giveUp.start(afterMap);
    m_frame = outermost(m_window);
    if (m_frame != m_window) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_frame, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }
    changed();
}

void FrameWatch::changed()
{
    m_settled.start();
}

void FrameWatch::tell()
{
    keepStates();
    if (m_manager.measuredByTree(m_atoms))
        m_known = frameFromTree(m_window);
    const auto geometryCookie = xcb_get_geometry(m_c, m_window);
    const auto placeCookie = xcb_translate_coordinates(m_c, m_window, m_root, 0, 0);
    auto geometry = take(xcb_get_geometry_reply(m_c, geometryCookie, nullptr));
    auto place = take(xcb_translate_coordinates_reply(m_c, placeCookie, nullptr));
    if (!geometry || !place)
        return;
    const QRect client(place->dst_x, place->dst_y, geometry->width, geometry->height);
    // Told once for each change the manager makes, not for each event about it.
    if (client == m_told && m_known == m_toldFrame)
        return;
    m_told = client;
    m_toldFrame = m_known;
    Q_EMIT observed(m_known, client);
}

void FrameWatch::keepStates()
{
    // Where the manager empties the states as it maps the window and gives it the focus
    // (herbstluftwm), a few times at most: a manager that rewrites them at every change of the
    // focus (evilwm) is not argued with. A minimised window leaves them on purpose.
    const auto &window = *static_cast<QWidget *>(parent());
    if (!m_keepOffTaskbar || m_statesPutBack == maxStatesPutBack || window.isMinimized() ||
        hasSkipStates(m_c, m_window))
        return;
    ++m_statesPutBack;
    // A manager that does not handle the states (herbstluftwm) leaves them as the client puts
    // them.
    if (m_manager.lists(m_atoms[SkipTaskbar]))
        requestSkipStates(m_c, m_root, m_window, true);
    else
        appendSkipStates(m_c, m_window);
}

std::optional<QMargins> FrameWatch::extentsProperty()
{
    const auto extents =
        items32(m_c, askProperty(m_c, m_window, m_atoms[FrameExtents], XCB_ATOM_CARDINAL),
                XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    // _NET_FRAME_EXTENTS lists left, right, top, bottom; QMargins takes left, top, right, bottom.
    // Each side is read as the signed count it is, so that a manager's -1 stays -1: whether a
    // frame is one a manager draws is for the placement to judge, with the screen and the window
    // in view.
    auto side = [](std::uint32_t v) { return static_cast<int>(static_cast<std::int32_t>(v)); };
    // A border the manager gives the client itself is frame too, which a manager may count in
    // its extents or leave out (subtle: a border of 2, extents of 0): each side is the larger.
    auto geometry = take(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, m_window), nullptr));
    const int border = geometry ? geometry->border_width : 0;
    auto framed = [&side, border](std::uint32_t v) {
        return side(v) < 0 ? side(v) : std::max(side(v), border);
    };
    return QMargins(framed(extents[0]), framed(extents[2]), framed(extents[1]), framed(extents[3]));
}

// The frame as the window the manager reparented ours into draws it: the outermost window below
// the root, border included; where the manager does not reparent, the border it gave ours.
// Not Qt's frameMargins(): the probe is no Qt window; Qt offsets a nested frame by its inner one.
xcb_window_t FrameWatch::outermost(xcb_window_t client)
{
    xcb_window_t frame = client;
    for (;;) {
        auto tree = take(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, frame), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return frame;
        frame = tree->parent;
    }
}

QMargins FrameWatch::frameFromTree(xcb_window_t window)
{
    const xcb_window_t frame = outermost(window);
    const auto frameCookie = xcb_get_geometry(m_c, frame);
    const auto clientCookie = xcb_get_geometry(m_c, window);
    const auto offsetCookie = xcb_translate_coordinates(m_c, window, frame, 0, 0);
    auto outer = take(xcb_get_geometry_reply(m_c, frameCookie, nullptr));
    auto client = take(xcb_get_geometry_reply(m_c, clientCookie, nullptr));
    auto offset = take(xcb_translate_coordinates_reply(m_c, offsetCookie, nullptr));
    if (!outer || !client || !offset)
        return {};
    // Counted from the frame's inside corner, where its border ends; for our own window that is
    // where the client area starts.
    const int border = outer->border_width;
    const int dx = frame == window ? 0 : offset->dst_x;
    const int dy = frame == window ? 0 : offset->dst_y;
    const int left = dx + border;
    const int top = dy + border;
    const int right = outer->width + border - dx - client->width;
    const int bottom = outer->height + border - dy - client->height;
    return {std::max(left, 0), std::max(top, 0), std::max(right, 0), std::max(bottom, 0)};
}

void FrameWatch::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_notifier.reset();
    m_giveUp.stop();
    m_settled.stop();
    deleteLater();
}

} // namespace platform::x11
