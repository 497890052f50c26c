// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "harmlesswarnings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {

QtMessageHandler earlierHandler = nullptr;

// Qt 6.4 asks for the runtime folder whenever it starts (to see whether it runs in a Flatpak), and
// where none is named it makes one under TMPDIR and says so. The folder it made goes again when the
// program ends, if nothing was put into it; so the note stays off standard error.
QByteArray madeRuntimeFolder;

void removeMadeRuntimeFolder()
{
    ::rmdir(madeRuntimeFolder.constData());
}

bool aboutMadeRuntimeFolder(const QString &message)
{
    static const QString note =
        QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '");
    if (!message.startsWith(note) || !message.endsWith(u'\''))
        return false;
    if (madeRuntimeFolder.isEmpty())
        std::atexit(removeMadeRuntimeFolder);
    madeRuntimeFolder = QFile::encodeName(message.mid(note.size()).chopped(1));
    return true;
}

bool harmless(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    if (aboutMadeRuntimeFolder(message))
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
