// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surroundings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void openStandardStreams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one, since the lower ones are open by now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

namespace {

// A runtime folder Qt takes as it is: a directory, ours, and private to us.
bool usableRuntimeFolder(const QByteArray &folder)
{
    struct stat info = {};
    return ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

} // namespace

void findRuntimeFolder()
{
    findRuntimeFolder(QByteArray("/run/user/").append(QByteArray::number(::geteuid())));
}

void findRuntimeFolder(const QByteArray &sessionFolder)
{
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    if (!named.isEmpty() && usableRuntimeFolder(named))
        return;
    // A folder Qt would refuse counts as none: Qt would warn of it and make one of its own.
    if (usableRuntimeFolder(sessionFolder))
        qputenv("XDG_RUNTIME_DIR", sessionFolder);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

void noBusOfItsOwn()
{
    constexpr const char *address = "DBUS_SESSION_BUS_ADDRESS";
    if (!qEnvironmentVariableIsEmpty(address))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QByteArray socket = QByteArray(runtime).append("/bus");
        struct stat info = {};
        if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            // Bytes outside D-Bus's few unescaped ones go %-escaped in an address.
            qputenv(address, QByteArray("unix:path=").append(socket.toPercentEncoding("/*", "~")));
            return;
        }
    }
    qputenv(address, "disabled:");
}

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

bool aboutSurroundings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    if (aboutMadeRuntimeFolder(message))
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

void passOnAllButSurroundings(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    if (!aboutSurroundings(type, context, message))
        earlierHandler(type, context, message);
}

} // namespace

void quietAboutSurroundings()
{
    if (earlierHandler == nullptr)
        earlierHandler = qInstallMessageHandler(passOnAllButSurroundings);
}

} // namespace platform
