// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <cstdint>
#include <memory>

namespace platform {

namespace x11 {
class WindowWatch;
}

// The application object: on top of QApplication it tells outside causes of closing (the session
// ending, termination signals, a window destroyed by another client) from the user's and the
// program's own closes.
//
// The program takes no options, and Qt reads its own (-title, -geometry, -display, -stylesheet,
// -platform, ...) from the arguments it is given, acting on them or aborting: it is given the
// program's name alone. What the environment sets for Qt is still honoured.
//
// It asks a session manager never to start it again: nothing of it outlives the session.
class Application : public QApplication
{
    Q_OBJECT
public:
    // `programName` names the windows' class and Qt's application; it must outlive the object.
    explicit Application(const char *programName);
    ~Application() override;

    // Whether the screen has room for a window at the scale the environment asks for
    // (QT_SCALE_FACTOR): at 0 it has none, and every window's place would be divided by zero.
    // When not, says so in one line on standard error.
    static bool screenHoldsWindows(const char *programName);

protected:
    bool event(QEvent *event) override;

private:
    // Closes every window for an outside reason, then ends the event loop with status 0.
    void shutDownFromOutside(std::int16_t reason);

    std::unique_ptr<x11::WindowWatch> m_windowWatch;
};

} // namespace platform
