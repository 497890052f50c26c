// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "connection.h"

#include "xcbreply.h"

#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <utility>

namespace platform::x11 {

namespace {

// Not xcb_ewmh_init_atoms(): it asks for EWMH's 80 atoms, without _MOTIF_WM_HINTS or WM_STATE.
constexpr std::array<const char *, AtomCount> atomNames{"_NET_SUPPORTING_WM_CHECK",
                                                        "_NET_SUPPORTED",
                                                        "_NET_REQUEST_FRAME_EXTENTS",
                                                        "_NET_FRAME_EXTENTS",
                                                        "_NET_WM_STATE",
                                                        "_NET_WM_STATE_SKIP_TASKBAR",
                                                        "_NET_WM_STATE_SKIP_PAGER",
                                                        "_NET_WM_NAME",
                                                        "_MOTIF_WM_HINTS",
                                                        "_NET_WM_WINDOW_TYPE",
                                                        "_NET_WM_WINDOW_TYPE_NORMAL",
                                                        "_NET_WM_WINDOW_TYPE_DIALOG",
                                                        "WM_STATE",
                                                        "_NET_WM_ICON",
                                                        "_NET_WM_ICON_NAME"};

// The connection openDisplay() opened, kept for the first frame watch, with the atoms asked for on
// it.
struct Kept
{
    // Null until openDisplay() keeps a connection, and null again once takeKeptConnection() has
    // handed it on.
    xcb_connection_t *connection = nullptr;
    // In the order of atomNames, which must match enum Atom. A cookie can be redeemed only on the
    // connection that issued it.
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};

    Kept() = default;
    Kept(const Kept &) = delete;
    Kept &operator=(const Kept &) = delete;
    ~Kept()
    {
        // Reached with a connection only where no frame watch took it over.
        if (connection)
            xcb_disconnect(connection);
    }
};
Kept kept;

} // namespace

xcb_connection_t *qtConnection()
{
    // Null before the application object exists, and on any platform plugin other than X11.
    auto *x11App =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11App ? x11App->connection() : nullptr;
}

const Atoms &programAtoms(xcb_connection_t *c)
{
    static std::optional<Atoms> known;
    if (known)
        return *known;
    if (kept.connection) {
        const Atoms answered = answeredAtoms(kept.connection, kept.cookies);
        // One atom without a value discards the whole set, and all are asked for again on the
        // caller's connection.
        if (std::find(answered.begin(), answered.end(), XCB_ATOM_NONE) == answered.end())
            known = answered;
    }
    if (!known)
        known = internAtoms<AtomCount>(c, atomNames);
    return *known;
}

xcb_connection_t *takeKeptConnection()
{
    if (!kept.connection)
        return nullptr;
    // Must come before the exchange: programAtoms() finds the cookies' replies only while kept
    // still holds the connection.
    programAtoms(kept.connection);
    // From here the caller owns the connection and has to disconnect it, as FrameWatch does in its
    // destructor.
    return std::exchange(kept.connection, nullptr);
}

int freeDescriptors(int enough)
{
    rlimit limit = {};
    // With no readable or finite limit, there is nothing to count against.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return enough;
    int free = 0;
    // With a limit of 256, descriptors 0 to 253 open and `enough` 3, this returns 2, and
    // FrameWatch::ask() then opens no connection.
    for (rlim_t fd = 0; fd < limit.rlim_cur && free < enough; ++fd) {
        if (::fcntl(int(fd), F_GETFD) == -1 && errno == EBADF)
            ++free;
    }
    return free;
}

bool openDisplay(bool keep)
{
    int screen = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screen);
    // The error check comes first, since a failed connection has no setup to read. With DISPLAY
    // ":0.1" and a single screen, 1 >= 1 refuses the display.
    if (xcb_connection_has_error(c) != 0 || screen < 0 ||
        screen >= xcb_setup_roots_length(xcb_get_setup(c))) {
        // xcb_connect() never returns null, and even a failed connection must be released this
        // way.
        xcb_disconnect(c);
        return false;
    }
    if (kept.connection)
        xcb_disconnect(kept.connection);
    if (!keep) {
        xcb_disconnect(c);
        return true;
    }
    kept.connection = c;
    kept.cookies = askAtoms(kept.connection, atomNames);
    // Without the flush the requests could stay in xcb's buffer, and the first window would wait
    // for a round trip after all.
    xcb_flush(kept.connection);
    return true;
}

} // namespace platform::x11
