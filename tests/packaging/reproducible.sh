#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice from the committed sources and checks that the two packages are
# byte for byte the same. The builds differ in all a builder may vary: the folder names, the place
# of the build folder (inside the source folder, then beside it), the umask (022, then 002) and
# the time.
# Usage: reproducible.sh [repository]   (default: the one holding this script)
set -euo pipefail

ROOT=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# What the tools leave in the temporary folder (lintian's databases, Qt's runtime folder where
# the build's drawing tools find none) goes with the work folder.
export TMPDIR=$WORK
commit=$(git -C "$ROOT" rev-parse HEAD)
# The build is to find the time itself, from the commit.
unset SOURCE_DATE_EPOCH

# build UMASK SOURCE BUILD_FOLDER: prints the package's path.
build() {
    local mask=$1 source=$2 build=$3
    (
        umask "$mask"
        git clone --quiet --no-checkout "$ROOT" "$source"
        git -C "$source" checkout --quiet "$commit"
        cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
        cmake --build "$build" --parallel "$(nproc)"
        cd "$build" && cpack -G DEB
    ) >"$source.log" 2>&1 || { tail -n 30 "$source.log" >&2; exit 1; }
    echo "$build"/countdown_*.deb
}

first=$(build 022 "$WORK/first" "$WORK/first/build")
sleep 1.1 # so that a time taken from the clock would differ
second=$(build 002 "$WORK/second-one" "$WORK/elsewhere/b")

if ! cmp "$first" "$second"; then
    if command -v diffoscope >/dev/null; then
        # diffoscope's status is 1 when it finds differences; only its report matters here.
        diffoscope "$first" "$second" >"$WORK/diffoscope.txt" 2>&1 || true
        head -n 60 "$WORK/diffoscope.txt"
    fi
    echo "FAIL: two builds of $commit differ" >&2
    exit 1
fi
echo "reproducible: $(basename "$first") $(sha256sum <"$first" | cut -c1-16) from $commit"
