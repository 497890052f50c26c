// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms.h"
#include "frmrovescia.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/fonts.h"
#include "platform/runtime.h"
#include "platform/surroundings.h"

int main(int argc, char *argv[])
{
    platform::openStandardStreams();
    platform::catchTerminationSignals();
    platform::preferX11();
    platform::wakeOnlyForWork();
    if (!platform::displayAvailable("countdown"))
        return 1;
    platform::findRuntimeFolder();
    platform::Application application(argc, argv);
    // Lets the desktop match the windows to the menu entry and its icon.
    platform::Application::setDesktopFileName(QStringLiteral(COUNTDOWN_APP_ID));
    // Two waits of the start-up made one: the fonts are read while the bus connects.
    const platform::SessionBusConnection bus;
    platform::readInstalledFonts();
    platform::SystemRuntime runtime;
    platform::SystemDesktop desktop;
    app::Forms forms(runtime, desktop);
    forms.frmRovescia().show();
    return platform::Application::exec();
}
