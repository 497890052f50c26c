#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder and checks it as Debian would: lintian, pedantic,
# reports nothing at all (what we chose to leave is overridden, with the reason, in the package).
# Usage: lintian.sh BUILD_FOLDER
set -euo pipefail

BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# What the tools leave in the temporary folder (lintian's databases, Qt's runtime folder where
# the build's drawing tools find none) goes with the work folder.
export TMPDIR=$WORK

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB -B "$WORK" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$WORK/cpack.log")"
deb=$(echo "$WORK"/countdown_*.deb)
[ -f "$deb" ] || fail "cpack made no package"

# Errors, warnings, information and pedantic tags, and experimental ones; overrides are silent.
tags=$(lintian --pedantic --display-info --display-experimental "$deb" 2>/dev/null) ||
    fail "lintian did not run: $tags"
[ -z "$tags" ] || fail "lintian:"$'\n'"$tags"

# Where Debian wants a game, and the menu entry still finds it on the PATH.
dpkg-deb -x "$deb" "$WORK/root"
[ -x "$WORK/root/usr/games/countdown" ] || fail "no /usr/games/countdown"
grep -qx 'Exec=countdown' "$WORK/root/usr/share/applications/"*.desktop ||
    fail "the menu entry does not start countdown"
deps=$(dpkg-deb -f "$deb" Depends)
case ", $deps," in *", fonts-dejavu-core,"*) ;; *) fail "no proportional sans in Depends: $deps" ;; esac
echo "lintian: $(basename "$deb") clean"
