// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <cstdint>

namespace platform {

// SIGTERM, SIGHUP, SIGINT and SIGXCPU, as outside causes of closing, which end the program with
// status 0 within a second whatever it is doing. Until the event loop runs, a signal ends it at
// once: no window needs closing yet, and the start-up may be waiting for an X server that never
// answers. Once it runs, a signal only notes its arrival and wakes the event loop, which reads the
// note, and the windows close: no descriptor of the program's own carries it. Where that, or the
// toolkit's letting go of the display after it, is not done half a second later (a frozen X
// server), the program says so on standard error and ends at once.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // From now on the four signals (SIGINT unless it was ignored at start, as in a background
    // job) end the program as above instead of with their default action, and SIGPIPE is
    // ignored: a write to a display that went fails, and the toolkit says so. Call first thing in
    // main, so that none during the display check or the toolkit's start-up ends it otherwise.
    // PROGRAMNAME begins the line said when the program ends at once.
    static void catchAll(const char *programName);

    // The windows closed for a signal, in time: the event loop ends next.
    static void windowsClosed();

    // Reads the notes from the event loop; one that came earlier is read as soon as it runs.
    explicit TerminationSignals(QObject *parent = nullptr);

Q_SIGNALS:
    // The reason to close for the signals read: the desktop session ending for SIGHUP, an
    // outside request to stop for the others.
    void arrived(std::int16_t reason);

private:
    void read();
};

} // namespace platform
