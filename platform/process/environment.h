// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// The environment the toolkit starts in: what a launcher, cron, sudo or ssh may leave wrong or
// missing, put right, and what the program asks of the toolkit through it. Each call comes before
// the Application is constructed, in the order main makes them.
namespace platform {

// Opens /dev/null on whichever of standard input, output and error is closed, as a launcher,
// cron or a daemon may leave them. Otherwise the next descriptors the program opens (the signal
// pipe, the X connection) would take their numbers, and the toolkit's warnings would be written
// into them. Call first thing in main, before anything opens a descriptor.
void openStandardStreams();

// Whether the limit of open files leaves the toolkit the descriptors it needs; when not, says so
// in one line on standard error. Qt would find none of the design's faces, or abort. Call after
// openStandardStreams().
bool enoughDescriptors(const char *programName);

// Where XDG_RUNTIME_DIR is unset (sudo, su, cron and some ssh sessions drop it), or names a folder
// Qt refuses (a file, someone else's folder, one others may write to), but the login session still
// has its runtime folder, /run/user/UID, names that folder as the session would; where there is
// none either, unsets it. Qt looks into the runtime folder while it starts; without one it makes
// its own under TMPDIR, which is removed again at the end where it was not there before
// (runtimefolder.h). Call before constructing the Application.
void findRuntimeFolder();
// The same with the login session's folder at SESSIONFOLDER.
void findRuntimeFolder(const QByteArray &sessionFolder);

// Where the environment names no session bus, keeps libdbus (which Qt's accessibility bridge and
// platform themes use) from starting one for the display: its dbus-launch and dbus-daemon would
// outlive the program, and write under HOME. The login session's bus in the runtime folder, which
// libdbus would find by itself, is named as it is; otherwise the address says the bus is
// disabled, and libdbus fails instead of launching. A bus the environment names is left as it
// is. Call after findRuntimeFolder() and before constructing the Application.
void nameSessionBusOrDisable();

// The program places its windows itself and sets X11 window states, so it runs on X11, under
// Wayland through XWayland, whatever platform the environment asks for; only Qt's display-less
// platforms (offscreen, minimal) are left as chosen.
void preferX11();

// Turns off the toolkit's parts that wake the program more often than its work needs, unless the
// environment already names them.
void disableMitShmAndGlib();

// When the program runs on X11 and no display can be opened, says so in one line on standard
// error and returns false; Qt itself would abort. The display opened stays open for the first
// window's frame watch where the descriptors leave room for it.
bool displayAvailable(const char *programName);

} // namespace platform
