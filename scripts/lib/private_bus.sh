# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A session bus of the script's own, as a screen reader's desktop has one. Sourced, before x11.sh,
# by the scripts that need one; the sourcing script sets the shell's options.

# Runs the calling script ($1, with the rest as its arguments) again under dbus-run-session and
# exits with its status; in that second run, where COUNTDOWN_PRIVATE_BUS is set, returns at once.
# The bus gets a runtime folder of its own, where the accessibility bus and speech keep their
# sockets (two runs at once would share ~/.cache/at-spi without one), and a HOME of its own for
# the services it starts (dconf, which keeps Orca's settings).
run_on_private_bus() {
    [ -z "${COUNTDOWN_PRIVATE_BUS:-}" ] || return 0
    local runtime status=0
    # shellcheck source=work_folder.sh
    . "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
    runtime=$(work_folder)
    mkdir "$runtime/home"
    COUNTDOWN_PRIVATE_BUS=1 XDG_RUNTIME_DIR=$runtime HOME=$runtime/home \
        dbus-run-session -- bash "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
}
