// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms.h"
#include "frmrovescia.h"
#include "platform/placement/systemdesktop.h"
#include "platform/process/application.h"
#include "platform/process/environment.h"
#include "platform/process/harmlesswarnings.h"
#include "platform/process/signals.h"
#include "platform/runtime/runtime.h"

// Prepares the process, then builds the application, the services and the windows in that order,
// and returns the event loop's result as the exit code. A failed check returns 1 before any window
// exists.
int main()
{
    const char *const name = COUNTDOWN_PROGRAM;
    platform::openStandardStreams();
    if (!platform::enoughDescriptors(name))
        return 1;
    platform::TerminationSignals::catchAll(name);
    platform::preferX11();
    platform::disableMitShmAndGlib();
    if (!platform::displayAvailable(name))
        return 1;
    platform::findRuntimeFolder();
    platform::nameSessionBusOrDisable();
    platform::quietHarmlessWarnings();
    platform::Application application(name);
    if (!platform::Application::screenHoldsWindows(name))
        return 1;
    // Lets the desktop match the windows to the menu entry and its icon.
    platform::Application::setDesktopFileName(QStringLiteral(COUNTDOWN_APP_ID));
    platform::SystemRuntime runtime;
    platform::SystemDesktop desktop;
    // Declared last because it keeps references to the runtime and the desktop: locals are
    // destroyed in reverse, so the windows go while both services and the application still exist.
    app::Forms forms(runtime, desktop);
    forms.frmRovescia().show();
    return platform::Application::exec();
}
