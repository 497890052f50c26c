#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages twice from the committed sources and checks that the two sets of
# binary packages are byte for byte the same. The builds differ in all a builder may vary: the
# folder names, the place of the build (in a folder of its own, then two levels deeper under
# another name), the umask (022, then 002) and the time; scripts/lib/compare_debs.sh compares
# them, as it compares scripts/package.sh's two builds in different build roots.
# Usage: reproducible.sh [REPOSITORY]   (default: the one holding this script)
set -euo pipefail
# A check that stops at a failing command says which.
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

ROOT=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
for tool in dpkg-buildpackage dh git; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
[ -e "$ROOT/.git" ] || { echo "SKIP: $ROOT is not a git clone"; exit 77; }
# shellcheck source=../../scripts/lib/work_folder.sh
. "$(dirname "$0")/../../scripts/lib/work_folder.sh"
WORK=$(work_folder)
trap 'rm -rf "$WORK"' EXIT
# What the tools leave in the temporary folder (lintian's databases, Qt's runtime folder where
# the build's drawing tools find none) goes with the work folder.
export TMPDIR=$WORK
commit=$(git -C "$ROOT" rev-parse HEAD)

# build UMASK FOLDER: the packages go into FOLDER.
build() {
    (umask "$1" && bash "$ROOT/scripts/debian_source.sh" "$ROOT" "$commit" "$2" --build -b) \
        >/dev/null
}

mkdir -p "$WORK/elsewhere/b"
build 022 "$WORK/first"
sleep 1.1 # so that a time taken from the clock would differ
build 002 "$WORK/elsewhere/b/second-one"
bash "$ROOT/scripts/lib/compare_debs.sh" "$WORK/first" "$WORK/elsewhere/b/second-one"
echo "reproducible: from $commit"
