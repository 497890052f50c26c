#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice from the committed sources, in two folders of different names and
# at different times, and checks that the two packages are byte for byte the same.
# Usage: reproducible.sh [repository]   (default: the one holding this script)
set -euo pipefail

ROOT=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
commit=$(git -C "$ROOT" rev-parse HEAD)
# The build is to find the time itself, from the commit.
unset SOURCE_DATE_EPOCH

build() {
    local source=$1
    git clone --quiet --no-checkout "$ROOT" "$source"
    git -C "$source" checkout --quiet "$commit"
    cmake -S "$source" -B "$source/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        >"$source.log"
    cmake --build "$source/build" --parallel "$(nproc)" >>"$source.log"
    (cd "$source/build" && cpack -G DEB >>"$source.log")
}

build "$WORK/first"
sleep 1.1 # so that a time taken from the clock would differ
build "$WORK/second-one"

first=$(echo "$WORK"/first/build/countdown_*.deb)
second=$(echo "$WORK"/second-one/build/countdown_*.deb)
if ! cmp "$first" "$second"; then
    command -v diffoscope >/dev/null && diffoscope "$first" "$second" | head -n 60
    echo "FAIL: two builds of $commit differ" >&2
    exit 1
fi
echo "reproducible: $(basename "$first") $(sha256sum <"$first" | cut -c1-16) from $commit"
