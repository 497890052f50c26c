#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks one part of the installed tree as a desktop and a distribution would look at it.
# Usage: installed_tree.sh desktop|metainfo|manpage|hardening PREFIX APP_ID, with the install
# dirs relative to PREFIX in BINDIR, DATADIR and MANDIR.
set -euo pipefail
# A check that stops at a failing command says which.
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

what=$1 prefix=$2 id=$3
bin=$prefix/${BINDIR:?} data=$prefix/${DATADIR:?} man=$prefix/${MANDIR:?}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The tool each check runs.
declare -A tools=([desktop]=desktop-file-validate [metainfo]=appstreamcli [manpage]=man
    [hardening]=hardening-check)
tool=${tools[$what]:-}
[ -z "$tool" ] || command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }

case $what in
desktop)
    entry=$data/applications/$id.desktop
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    # Warnings and hints count too: the entry should be clean.
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "Icon=$id" "$entry" || fail "the entry names another icon than $id"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
    ;;
metainfo)
    out=$(appstreamcli validate --no-net --explain "$data/metainfo/$id.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $out"
    ;;
manpage)
    page=$man/man6/countdown.6
    [ -f "$page" ] || fail "no man page in section 6"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
        fail "man: $out"
    [ -z "$out" ] || fail "man --warnings: $out"
    ;;
hardening)
    # The features Debian's default build flags give; stack-clash and CET are not among them.
    out=$(hardening-check "$bin/countdown" || true)
    for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
        "Read-only relocations" "Immediate binding"; do
        grep -q "^ $feature: yes" <<<"$out" || fail "$feature: $(grep "$feature" <<<"$out")"
    done
    ;;
*)
    fail "unknown check $what"
    ;;
esac
echo "$what: ok"
