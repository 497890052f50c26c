#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages twice from the committed sources and checks that the two sets of
# binary packages are byte for byte the same. The builds differ in all a builder may vary: the
# folder names, the place of the build (in a folder of its own, then two levels deeper under
# another name), the umask (022, then 002) and the time. scripts/package.sh compares its two
# builds in different build roots with the same "compare".
# Usage: reproducible.sh [REPOSITORY]   (default: the one holding this script)
#        reproducible.sh compare FOLDER FOLDER   (the .deb files in each)
set -euo pipefail
# A check that stops at a failing command says which.
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# compare FOLDER FOLDER: the same binary packages in both, byte for byte.
compare() {
    local first=$1 second=$2 deb names
    names=$(cd "$first" && ls -- *.deb)
    [ -n "$names" ] || fail "no packages in $first"
    [ "$names" = "$(cd "$second" && ls -- *.deb)" ] ||
        fail "different packages: ${names//$'\n'/ } and $(cd "$second" && echo *.deb)"
    for deb in $names; do
        cmp -s "$first/$deb" "$second/$deb" && continue
        if command -v diffoscope >/dev/null; then
            # diffoscope's status is 1 when it finds differences; only its report matters here.
            diffoscope "$first/$deb" "$second/$deb" 2>&1 | head -n 60 || true
        else
            diff <(dpkg-deb -I "$first/$deb"; dpkg-deb -c "$first/$deb") \
                <(dpkg-deb -I "$second/$deb"; dpkg-deb -c "$second/$deb") | head -n 60 || true
        fi
        fail "two builds of $deb differ"
    done
    for deb in $names; do
        echo "reproducible: $deb $(sha256sum <"$first/$deb" | cut -c1-16)"
    done
}

if [ "${1:-}" = compare ]; then
    compare "$2" "$3"
    exit 0
fi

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
compare "$WORK/first" "$WORK/elsewhere/b/second-one"
echo "reproducible: from $commit"
