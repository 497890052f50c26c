#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as Debian checks them (scripts/lib/lintian.sh), built from the repository's
# tracked files as they are now, without running the tests.
# Usage: lintian.sh [REPOSITORY]   (default: the one holding this script)
set -euo pipefail
# A check that stops at a failing command says which.
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
for tool in lintian dpkg-buildpackage dh git; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
[ -e "$repo/.git" ] || { echo "SKIP: $repo is not a git clone"; exit 77; }
# shellcheck source=../../scripts/lib/work_folder.sh
. "$(dirname "$0")/../../scripts/lib/work_folder.sh"
WORK=$(work_folder)
trap 'rm -rf "$WORK"' EXIT
# What the tools leave in the temporary folder (lintian's databases, Qt's runtime folder where
# the build's drawing tools find none) goes with the work folder.
export TMPDIR=$WORK
bash "$repo/scripts/debian_source.sh" "$repo" worktree "$WORK/packages" --build >/dev/null
bash "$repo/scripts/lib/lintian.sh" "$WORK"/packages/*.dsc "$WORK"/packages/*.changes \
    "$WORK"/packages/countdown_*.deb
