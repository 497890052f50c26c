// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "closing.h"
#include "platform/x11/windowwatch.h"
#include "signals.h"

#include <QScreen>
#include <QSessionManager>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// What QApplication is given for a command line: the name alone. It keeps references to the
// count and the list for as long as it lives.
int argumentCount = 1;
char *nameAlone[] = {nullptr, nullptr};

char **commandLine(const char *programName)
{
    // Qt reads the arguments and never writes them.
    nameAlone[0] = const_cast<char *>(programName);
    return nameAlone;
}

} // namespace

Application::Application(const char *programName)
    : QApplication(argumentCount, commandLine(programName))
{
    connect(new TerminationSignals(this), &TerminationSignals::arrived, this,
            [this](std::int16_t reason) {
                if (!outsideShutdown())
                    shutDownFromOutside(reason);
            });
    // A window destroyed by another client is gone as if the task manager had ended the program:
    // the toolkit itself would live on without it.
    m_windowWatch = std::make_unique<x11::WindowWatch>([this] {
        if (!outsideShutdown())
            shutDownFromOutside(UnloadMode::appTaskManager);
    });
    installNativeEventFilter(m_windowWatch.get());
    // Nothing is kept from one session to the next, so a new login starts no countdown: Qt would
    // have the session manager start the program again, as long as it runs at the logout.
    const auto neverAgain = [](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    };
    connect(this, &QGuiApplication::commitDataRequest, this, neverAgain);
    connect(this, &QGuiApplication::saveStateRequest, this, neverAgain);
}

// The signal handlers stay: a signal during the rest of the teardown ends the program with
// status 0, where the default action would end it with a signal status.
Application::~Application() = default;

bool Application::screenHoldsWindows(const char *programName)
{
    const QScreen *screen = primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 0;
    // In pixels of ours, the screen must hold one and no more than X places a window in: 32767
    // each way. A huge ratio leaves it none, a tiny one more than Qt's own arithmetic holds; a
    // ratio of 0, or one that is no number, has no pixels at all.
    constexpr qint64 largest = 32767;
    const QRect geometry = screen ? screen->geometry() : QRect();
    const qint64 wide = qint64(geometry.right()) - geometry.left() + 1;
    const qint64 high = qint64(geometry.bottom()) - geometry.top() + 1;
    if (ratio > 0 && std::isfinite(ratio) && wide >= 1 && wide <= largest && high >= 1 &&
        high <= largest)
        return true;
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    if (!scale.isEmpty())
        std::fprintf(stderr, "%s: no window fits on the screen at QT_SCALE_FACTOR=%s\n",
                     programName, scale.constData());
    else
        std::fprintf(stderr, "%s: no window fits on the screen at a device pixel ratio of %g\n",
                     programName, ratio);
    return false;
}

void Application::shutDownFromOutside(std::int16_t reason)
{
    beginOutsideShutdown(reason);
    closeAllWindows();
    TerminationSignals::windowsClosed();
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

} // namespace platform
