// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "environment.h"

#include "platform/x11/connection.h"
#include "runtimefolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void openStandardStreams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one, since the lower ones are open by now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

namespace {

// What a bare Qt 6.4 window keeps open beyond standard input, output and error, measured at
// ulimit -n: its X connection and three event descriptors (its event loop's, its X reader
// thread's and one more). One at a time beyond them it starts with fontconfig's main settings
// alone; with none it has no plug-ins and no font settings (a fallback face, none of the
// design's), and with fewer it aborts.
constexpr int toolkitKeeps = 4;
constexpr int fewestDescriptors = toolkitKeeps + 1;

// A runtime folder Qt takes as it is: a directory, ours, and private to us.
bool usableRuntimeFolder(const QByteArray &folder)
{
    struct stat info = {};
    return ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

} // namespace

bool enoughDescriptors(const char *programName)
{
    const int free = x11::freeDescriptors(fewestDescriptors);
    if (free >= fewestDescriptors)
        return true;
    rlimit limit = {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    std::fprintf(stderr,
                 "%s: too few file descriptors: %d free below the limit of %llu (ulimit -n), %d "
                 "needed\n",
                 programName, free, static_cast<unsigned long long>(limit.rlim_cur),
                 fewestDescriptors);
    return false;
}

void findRuntimeFolder()
{
    findRuntimeFolder(QByteArray("/run/user/").append(QByteArray::number(::geteuid())));
}

void findRuntimeFolder(const QByteArray &sessionFolder)
{
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    if (!named.isEmpty() && usableRuntimeFolder(named))
        return;
    // A folder Qt would refuse counts as none: Qt would warn of it and make one of its own.
    if (usableRuntimeFolder(sessionFolder)) {
        qputenv("XDG_RUNTIME_DIR", sessionFolder);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
        noteToolkitRuntimeFolder();
    }
}

void nameSessionBusOrDisable()
{
    constexpr const char *address = "DBUS_SESSION_BUS_ADDRESS";
    if (!qEnvironmentVariableIsEmpty(address))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QByteArray socket = QByteArray(runtime).append("/bus");
        struct stat info = {};
        if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            // Bytes outside D-Bus's few unescaped ones go %-escaped in an address.
            qputenv(address, QByteArray("unix:path=").append(socket.toPercentEncoding("/*", "~")));
            return;
        }
    }
    qputenv(address, "disabled:");
}

void preferX11()
{
    // Kept: X11 itself, and Qt's platforms that need no display at all. Anything else, a user's
    // Wayland setting above all, would lose the placement and the task-bar states, or abort where
    // its plugin is missing; XWayland serves a Wayland session.
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const QByteArray first = chosen.split(';').constFirst().split(':').constFirst().trimmed();
    if (first != "xcb" && first != "offscreen" && first != "minimal")
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void disableMitShmAndGlib()
{
    // The program runs for days, ten ticks a second. Its repaints are a few hundred pixels, which
    // go over the X connection as cheaply as through shared memory; but before the toolkit paints
    // again over pixels it has handed the server through shared memory, it waits for the server
    // in a round trip, and the tenths field is painted over every tick. The reply wakes the
    // toolkit's X event thread, which wakes the main thread again. GLib's event loop adds a system
    // call of its own to every tick. Without both the program wakes once a tick. Qt acts on these
    // variables being set at all, whatever their value, so one the user set already is left as
    // it is.
    for (const char *name : {"QT_XCB_NO_MITSHM", "QT_NO_GLIB"})
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, "1");
}

bool displayAvailable(const char *programName)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    // The connection kept for the first frame watch takes a descriptor beyond the toolkit's.
    constexpr int toolkitNeeds = toolkitKeeps + x11::toolkitOpensAtOnce;
    if (x11::openDisplay(x11::freeDescriptors(toolkitNeeds + 1) > toolkitNeeds))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set\n", programName);
    else
        std::fprintf(stderr, "%s: cannot open display %s\n", programName, display.constData());
    return false;
}

} // namespace platform
