// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtimefolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <array>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Written before Qt can make the folder, read by a signal handler: the flag last.
std::array<char, PATH_MAX> madeFolder{};
volatile std::sig_atomic_t madeByUs = 0;

} // namespace

void noteToolkitRuntimeFolder()
{
    if (madeByUs != 0 || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // Named as Qt names it: the temporary folder, and the user name of the effective user.
    const passwd *user = ::getpwuid(::geteuid());
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray(user ? user->pw_name : "");
    struct stat info = {};
    if (folder.size() >= int(madeFolder.size()) || ::lstat(folder.constData(), &info) == 0)
        return;
    std::memcpy(madeFolder.data(), folder.constData(), std::size_t(folder.size()) + 1);
    madeByUs = 1;
    std::atexit(removeToolkitRuntimeFolder);
}

void removeToolkitRuntimeFolder()
{
    // rmdir leaves a folder that holds anything.
    if (madeByUs != 0)
        ::rmdir(madeFolder.data());
}

} // namespace platform
