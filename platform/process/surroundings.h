// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// What the process may find wrong around it when a launcher, cron, sudo or ssh starts it, put
// right before the toolkit starts, and what a slow neighbour makes the toolkit say.
namespace platform {

// Opens /dev/null on whichever of standard input, output and error is closed, as a launcher,
// cron or a daemon may leave them. Otherwise the next descriptors the program opens (the signal
// pipe, the X connection) would take their numbers, and the toolkit's warnings would be written
// into them. Call first thing in main, before anything opens a descriptor.
void openStandardStreams();

// Where XDG_RUNTIME_DIR is unset (sudo, su, cron and some ssh sessions drop it), or names a folder
// Qt refuses (a file, someone else's folder, one others may write to), but the login session still
// has its runtime folder, /run/user/UID, names that folder as the session would; where there is
// none either, unsets it. Qt looks into the runtime folder while it starts; without one it makes
// its own under TMPDIR, which quietAboutSurroundings() sees removed again at exit. Call before
// constructing the Application.
void findRuntimeFolder();
// The same with the login session's folder at SESSIONFOLDER.
void findRuntimeFolder(const QByteArray &sessionFolder);

// Where the environment names no session bus, keeps libdbus (which Qt's accessibility bridge and
// platform themes use) from starting one for the display: its dbus-launch and dbus-daemon would
// outlive the program, and write under HOME. The login session's bus in the runtime folder, which
// libdbus would find by itself, is named as it is; otherwise the address says the bus is
// disabled, and libdbus fails instead of launching. A bus the environment names is left as it
// is. Call after findRuntimeFolder() and before constructing the Application.
void noBusOfItsOwn();

// Keeps from standard error what Qt says of surroundings the user can do nothing about, though
// the program works on as usual: that a screen reader answered a forwarded key late (Orca on a
// loaded machine; Qt then delivers the keys itself), a warning per key and one more when the
// answer comes after all; where the session bus is disabled (noBusOfItsOwn()), that the
// platform theme has no bus to follow the desktop's settings on (KDE's says so at every start);
// and, where no runtime folder is named, that Qt made one under TMPDIR, which then goes again when
// the program ends, if nothing was put into it. Every other message goes where it went.
void quietAboutSurroundings();

} // namespace platform
