// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "signals.h"

#include "closing.h"
#include "runtimefolder.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace platform {

namespace {

// The handler notes the signal that came here, and wakes the event loop, which reads the note
// as it wakes. A pipe of its own would cost two descriptors, which the toolkit may need where the
// limit is tight.
volatile std::sig_atomic_t arrivedSignal = 0;
bool caught = false;
// The event loop's dispatcher: waking it writes to its event descriptor, an atomic flag and a
// write(2), as a signal handler may.
QAbstractEventDispatcher *volatile dispatcher = nullptr;

// SIGXCPU comes where the processor time the limits allow is used up: an outside request to stop
// like SIGTERM, whose default action would leave a core file.
constexpr std::array handledSignals{SIGTERM, SIGHUP, SIGINT, SIGXCPU};
constexpr std::array<const char *, handledSignals.size()> signalNames{"SIGTERM", "SIGHUP", "SIGINT",
                                                                      "SIGXCPU"};

// How long the program has to end in order once a signal came: to close its windows, and for
// the toolkit to let go of the display. Both take a few milliseconds; where they wait on an X
// server that does not answer, they would wait for good.
constexpr long closingTime = 500'000'000; // nanoseconds

// What the handlers look at, written only where no handler can interrupt halfway (or by them).
volatile std::sig_atomic_t loopRuns = 0;
volatile std::sig_atomic_t deadlineSet = 0;
timer_t deadline{};
bool haveDeadline = false;
// Said when the program could not end in order in time, one text for each signal, made before
// any arrives: a handler may only write.
std::array<std::array<char, 200>, handledSignals.size()> notInOrder{};
volatile std::sig_atomic_t arrivedIndex = 0;

void armDeadline()
{
    if (haveDeadline) {
        itimerspec in{};
        in.it_value.tv_nsec = closingTime;
        timer_settime(deadline, 0, &in, nullptr);
    } else {
        alarm(1);
    }
}

void disarmDeadline()
{
    if (haveDeadline) {
        const itimerspec never{};
        timer_settime(deadline, 0, &never, nullptr);
    } else {
        alarm(0);
    }
}

// Once main has returned the toolkit has let go of the display: what is left (the leak checker
// of a sanitizers' build among it) takes the time it takes.
struct DeadlineLiftedAtExit
{
    DeadlineLiftedAtExit() = default;
    DeadlineLiftedAtExit(const DeadlineLiftedAtExit &) = delete;
    DeadlineLiftedAtExit &operator=(const DeadlineLiftedAtExit &) = delete;
    ~DeadlineLiftedAtExit()
    {
        if (deadlineSet != 0)
            disarmDeadline();
    }
};
const DeadlineLiftedAtExit deadlineLiftedAtExit;

void onDeadline(int)
{
    const char *text = notInOrder[static_cast<std::size_t>(arrivedIndex)].data();
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, length);
    removeToolkitRuntimeFolder();
    ::_exit(0);
}

void onSignal(int number)
{
    // Still starting: nothing shows that would need closing, and whatever the start-up waits for
    // (an X server that accepted the connection and never answers, a thread that cannot start)
    // may never come.
    if (loopRuns == 0) {
        removeToolkitRuntimeFolder();
        ::_exit(0);
    }
    const int savedErrno = errno;
    arrivedSignal = number;
    if (QAbstractEventDispatcher *loop = dispatcher)
        loop->wakeUp();
    if (deadlineSet == 0) {
        deadlineSet = 1;
        for (std::size_t i = 0; i < handledSignals.size(); ++i) {
            if (handledSignals[i] == number)
                arrivedIndex = static_cast<std::sig_atomic_t>(i);
        }
        armDeadline();
    }
    errno = savedErrno;
}

std::int16_t reasonFor(int number)
{
    return number == SIGHUP ? UnloadMode::appWindows : UnloadMode::appTaskManager;
}

} // namespace

void TerminationSignals::catchAll(const char *programName)
{
    if (caught)
        return;
    caught = true;
    // A write to an X server that has gone (or to a reader of standard error that has) fails with
    // EPIPE, and the toolkit says the connection broke and ends with status 1; SIGPIPE would end
    // the program first, without a word.
    std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        std::snprintf(notInOrder[i].data(), notInOrder[i].size(),
                      "%s: %s: could not close the windows and let go of the display within half "
                      "a second (is the X server answering?): ended at once\n",
                      programName, signalNames[i]);
    }
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    haveDeadline = timer_create(CLOCK_MONOTONIC, &expiry, &deadline) == 0;
    struct sigaction onExpiry = {};
    onExpiry.sa_handler = onDeadline;
    sigemptyset(&onExpiry.sa_mask);
    sigaction(SIGALRM, &onExpiry, nullptr);
    for (int number : handledSignals) {
        struct sigaction current = {};
        sigaction(number, nullptr, &current);
        // A background job starts with SIGINT ignored; by convention it stays so.
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // One handler at a time: the first signal sets the deadline alone.
        for (int other : handledSignals)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

void TerminationSignals::windowsClosed()
{
    // Until the event loop has ended (and for good where the program's own code closed the
    // windows outside it, as a test does).
    if (deadlineSet != 0)
        disarmDeadline();
}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    catchAll(qPrintable(QCoreApplication::applicationName()));
    // Each time the event loop wakes it reads the note, and a signal that came earlier as soon as
    // it runs.
    if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance()) {
        connect(loop, &QAbstractEventDispatcher::awake, this, &TerminationSignals::read);
        dispatcher = loop;
    }
    // Handled by the event loop once it runs, and not before.
    QTimer::singleShot(0, this, [] { loopRuns = 1; });
    // Once the event loop is over the windows are gone, and the toolkit lets go of the display:
    // for a signal that came, within the time a signal gives.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [] {
            // Nothing to wake any more, and the dispatcher goes with the application.
            dispatcher = nullptr;
            if (deadlineSet != 0)
                armDeadline();
        });
    }
}

void TerminationSignals::read()
{
    // Ending the event loop before it runs would do nothing; the note waits for exec().
    if (arrivedSignal == 0 || QThread::currentThread()->loopLevel() == 0)
        return;
    const int number = arrivedSignal;
    arrivedSignal = 0;
    Q_EMIT arrived(reasonFor(number));
}

} // namespace platform
