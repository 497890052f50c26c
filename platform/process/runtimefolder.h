// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The runtime folder Qt 6.4 makes for itself under TMPDIR (runtime-USER) where none is named: it
// asks for one whenever it starts. The program removes it again when it ends, but only where it
// was not there before: a folder another program or the user made is theirs, empty or not. Qt's
// note that it defaults to that folder says nothing of who made it.
namespace platform {

// Looks whether Qt's folder is there yet, where no runtime folder is named. Call before
// constructing the Application, after the environment names the runtime folder it will.
void noteToolkitRuntimeFolder();

// Removes Qt's folder if the program made it and nothing was put into it. Safe in a signal
// handler; also done at exit.
void removeToolkitRuntimeFolder();

} // namespace platform
