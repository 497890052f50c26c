// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "closing.h"
#include "platform/x11/windowwatch.h"
#include "platform/x11/x11.h"

#include <QSocketNotifier>
#include <QThread>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The signal handler only writes the signal's number here; the event loop reads it.
int signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

constexpr std::array handledSignals{SIGTERM, SIGHUP, SIGINT};

std::int16_t reasonFor(int number)
{
    return number == SIGHUP ? UnloadMode::appWindows : UnloadMode::appTaskManager;
}

// What QApplication is given for a command line: the name alone. It keeps a reference to the
// count for as long as it lives.
char programName[] = "countdown";
char *nameAlone[] = {programName, nullptr};
int argumentCount = 1;

} // namespace

void catchTerminationSignals()
{
    if (signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    for (int number : handledSignals) {
        struct sigaction current = {};
        sigaction(number, nullptr, &current);
        // A background job starts with SIGINT ignored; by convention it stays so.
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

Application::Application()
    : QApplication(argumentCount, nameAlone)
{
    catchTerminationSignals();
    // A signal that came earlier is already waiting in the pipe: the notifier sees it as soon as
    // the event loop runs.
    if (signalPipe[0] >= 0) {
        m_signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signalNotifier, &QSocketNotifier::activated, this, &Application::readSignal);
    }
    // A window destroyed by another client is gone as if the task manager had ended the program:
    // the toolkit itself would live on without it.
    m_windowWatch = std::make_unique<WindowWatch>([this] {
        if (!outsideShutdown())
            shutDownFromOutside(UnloadMode::appTaskManager);
    });
    installNativeEventFilter(m_windowWatch.get());
}

// The handlers stay: a signal during the rest of the teardown only writes to the pipe, where the
// default action would end the program with a signal status.
Application::~Application() = default;

void Application::readSignal()
{
    // Ending the event loop before it runs would do nothing; the byte waits for exec().
    if (QThread::currentThread()->loopLevel() == 0)
        return;
    unsigned char number = 0;
    std::int16_t reason = -1;
    while (::read(signalPipe[0], &number, 1) == 1)
        reason = reasonFor(number);
    if (reason >= 0 && !outsideShutdown())
        shutDownFromOutside(reason);
}

void Application::shutDownFromOutside(std::int16_t reason)
{
    beginOutsideShutdown(reason);
    closeAllWindows();
    exit(0);
}

bool Application::event(QEvent *event)
{
    // The session manager's "die" arrives as a spontaneous quit, which then closes every window
    // as if from code: those closes belong to the session, not to the program.
    if (event->type() == QEvent::Quit && event->spontaneous())
        beginOutsideShutdown(UnloadMode::appWindows);
    return QApplication::event(event);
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

void wakeOnlyForWork()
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
    int screen = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screen);
    // A live server without the screen that DISPLAY names is no more use than none: Qt would
    // abort on it.
    const bool ok = xcb_connection_has_error(c) == 0 && screen >= 0 &&
                    screen < xcb_setup_roots_length(xcb_get_setup(c));
    if (ok) {
        // The first window's frame watch goes on with it.
        x11::keepConnection(c);
        return true;
    }
    xcb_disconnect(c);
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set\n", programName);
    else
        std::fprintf(stderr, "%s: cannot open display %s\n", programName, display.constData());
    return false;
}

} // namespace platform
