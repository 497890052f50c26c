// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <cstdint>
#include <memory>

class QSocketNotifier;

namespace platform {

class WindowWatch;

// The application object: on top of QApplication it tells outside causes of closing (the session
// ending, termination signals, a window destroyed by another client) from the user's and the
// program's own closes.
//
// The program takes no options, and Qt reads its own (-title, -geometry, -display, -stylesheet,
// -platform, ...) from the arguments it is given, acting on them or aborting: it is given the
// program's name alone. What the environment sets for Qt is still honoured.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application();
    ~Application() override;

protected:
    bool event(QEvent *event) override;

private:
    void readSignal();
    // Closes every window for an outside reason, then ends the event loop with status 0.
    void shutDownFromOutside(std::int16_t reason);

    QSocketNotifier *m_signalNotifier = nullptr;
    std::unique_ptr<WindowWatch> m_windowWatch;
};

// From now on SIGTERM, SIGHUP and SIGINT (unless it was ignored at start, as in a background job)
// only note their arrival, and the Application closes every window for that outside reason and
// ends with status 0 once its event loop runs. Call first thing in main, so that no signal during
// the display check or the toolkit's start-up ends the program with the default action.
void catchTerminationSignals();

// The program places its windows itself and sets X11 window states, so it runs on X11, under
// Wayland through XWayland, whatever platform the environment asks for; only Qt's display-less
// platforms (offscreen, minimal) are left as chosen.
void preferX11();

// Turns off the toolkit's parts that wake the program more often than its work needs, unless the
// environment already names them. Call before constructing the Application.
void wakeOnlyForWork();

// When the program runs on X11 and no display can be opened, says so in one line on standard
// error and returns false; Qt itself would abort. The display opened stays open for the first
// window's frame watch. Call before constructing the Application.
bool displayAvailable(const char *programName);

} // namespace platform
