# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Work folders that go with the shell that made them. Sourced; the sourcing script sets the
# shell's options.

# Makes a work folder in TMPDIR and prints its path. The calling shell removes it when it ends (its
# EXIT trap); when the shell is killed outright instead, as CTest kills a test that runs out of
# time, a watcher outside the shell's process tree removes it once the shell has gone.
work_folder() {
    local folder
    folder=$(mktemp -d)
    setsid -f sh -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; rm -rf "$2"' \
        sh "$$" "$folder" </dev/null >/dev/null 2>&1
    echo "$folder"
}
