// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <cstdint>

class QSocketNotifier;

namespace platform {

// SIGTERM, SIGHUP and SIGINT, as outside causes of closing. Once caught, a signal only notes its
// arrival; the event loop reads the note.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // From now on the three signals (SIGINT unless it was ignored at start, as in a background
    // job) are noted instead of ending the program with their default action. Call first thing
    // in main, so that none during the display check or the toolkit's start-up ends it.
    static void catchAll();

    // Reads the notes from the event loop; one that came earlier is read as soon as it runs.
    explicit TerminationSignals(QObject *parent = nullptr);

Q_SIGNALS:
    // The reason to close for the signals read: the desktop session ending for SIGHUP, an
    // outside request to stop for the others.
    void arrived(std::int16_t reason);

private:
    void read();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
