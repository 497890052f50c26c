#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as Debian checks them: lintian, pedantic, reports nothing at all on the
# source package, the upload and the binary package (what we chose to leave is overridden, with
# the reason, in debian/), and the binary package puts the program where Debian wants a game.
# Run by scripts/package.sh on what it built, and by tests/packaging/lintian.sh.
# Usage: lintian.sh FILE.dsc FILE.changes FILE.deb...
set -euo pipefail
# A check that stops at a failing command says which.
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
    done
}
need lintian

# shellcheck source=work_folder.sh
. "$(dirname "$0")/work_folder.sh"
WORK=$(work_folder)
trap 'rm -rf "$WORK"' EXIT
# What lintian leaves in the temporary folder (its databases) goes with the work folder.
export TMPDIR=$WORK
deb=
for file in "$@"; do
    [ -f "$file" ] || fail "no such package file: $file"
    case $file in */countdown_*.deb) deb=$file ;; esac
done
[ -n "$deb" ] || fail "no binary package among $*"

# Errors, warnings, information and pedantic tags, and experimental ones; overrides are silent.
# Its status is not 0 when it reports an error, too.
status=0
tags=$(lintian --pedantic --display-info --display-experimental "$@" 2>"$WORK/lintian.err") ||
    status=$?
[ -z "$tags" ] || fail "lintian:"$'\n'"$tags"
[ "$status" -eq 0 ] || fail "lintian did not run: $(cat "$WORK/lintian.err")"

# Where Debian wants a game, and the menu entry still finds it on the PATH.
dpkg-deb -x "$deb" "$WORK/root"
[ -x "$WORK/root/usr/games/countdown" ] || fail "no /usr/games/countdown"
grep -qx 'Exec=countdown' "$WORK/root/usr/share/applications/"*.desktop ||
    fail "the menu entry does not start countdown"
deps=$(dpkg-deb -f "$deb" Depends)
case ", $deps," in *", fonts-dejavu-core,"*) ;; *) fail "no proportional sans in Depends: $deps" ;; esac
echo "lintian: $(for file in "$@"; do basename "$file"; done | tr '\n' ' ')clean"
