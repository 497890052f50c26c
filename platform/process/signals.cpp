// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "signals.h"

#include "closing.h"

#include <QSocketNotifier>
#include <QThread>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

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

} // namespace

void TerminationSignals::catchAll()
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

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    catchAll();
    // A signal that came earlier is already waiting in the pipe: the notifier sees it as soon as
    // the event loop runs.
    if (signalPipe[0] >= 0) {
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::read);
    }
}

void TerminationSignals::read()
{
    // Ending the event loop before it runs would do nothing; the byte waits for exec().
    if (QThread::currentThread()->loopLevel() == 0)
        return;
    unsigned char number = 0;
    std::int16_t reason = -1;
    while (::read(signalPipe[0], &number, 1) == 1)
        reason = reasonFor(number);
    if (reason >= 0)
        Q_EMIT arrived(reason);
}

} // namespace platform
