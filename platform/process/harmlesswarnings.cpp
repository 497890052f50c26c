// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "harmlesswarnings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

namespace {

QtMessageHandler earlierHandler = nullptr;

// Qt 6.4 asks for the runtime folder whenever it starts (to see whether it runs in a Flatpak), and
// where none is named it makes one under TMPDIR if there is none yet, and says so either way.
// Which of the two it was, and its removal, runtimefolder.h sees to.
bool aboutToolkitRuntimeFolder(const QString &message)
{
    return message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '");
}

bool harmless(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    if (aboutToolkitRuntimeFolder(message))
        return true;
    // An X server without RANDR (Xnest, Xvfb without it): Qt takes the screen from the core
    // protocol, which is all the program asks of it.
    if (message.startsWith(u"There is no XRandR 1.2 and later version available."))
        return true;
    // What Qt 6.4 writes when the reader's answer times out (the error's name, then its text),
    // and when that answer comes all the same, after Qt has delivered the keys.
    if (message.startsWith(u"QSpiApplication::keyEventError") &&
        message.contains(u"org.freedesktop.DBus.Error.NoReply"))
        return true;
    if (message == u"QSpiApplication::notifyKeyboardListenerCallback with no queued key called")
        return true;
    return qstrcmp(context.category, "qt.qpa.theme.dbus") == 0 &&
           qgetenv("DBUS_SESSION_BUS_ADDRESS") == "disabled:";
}

void passOnAllButHarmless(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!harmless(type, context, message))
        earlierHandler(type, context, message);
}

} // namespace

void quietHarmlessWarnings()
{
    if (earlierHandler == nullptr)
        earlierHandler = qInstallMessageHandler(passOnAllButHarmless);
}

} // namespace platform
