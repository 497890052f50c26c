// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "closing.h"
#include "platform/x11/windowwatch.h"
#include "signals.h"

namespace platform {

namespace {

// What QApplication is given for a command line: the name alone. It keeps a reference to the
// count for as long as it lives.
char programName[] = "countdown";
char *nameAlone[] = {programName, nullptr};
int argumentCount = 1;

} // namespace

Application::Application()
    : QApplication(argumentCount, nameAlone)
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
}

// The signal handlers stay: a signal during the rest of the teardown only writes to the pipe,
// where the default action would end the program with a signal status.
Application::~Application() = default;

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

} // namespace platform
