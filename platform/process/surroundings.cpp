// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surroundings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cerrno>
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

void findRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t user = ::geteuid();
    const QByteArray folder = QByteArray("/run/user/").append(QByteArray::number(user));
    // Only a folder that Qt takes as it is: a real directory, ours, and private to us.
    struct stat info = {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user ||
        (info.st_mode & 07777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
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

bool aboutSurroundings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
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
