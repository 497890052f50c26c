#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks one part of the installed tree as a desktop and a distribution would look at it.
# Usage: COUNTDOWN=installed-binary installed_tree.sh desktop|metainfo|manpage|hardening PREFIX APP_ID
set -euo pipefail

what=$1 prefix=$2 id=$3
program=${COUNTDOWN:?the installed countdown binary}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

case $what in
desktop)
    entry=$prefix/share/applications/$id.desktop
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    # Warnings and hints count too: the entry should be clean.
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "Icon=$id" "$entry" || fail "the entry names another icon than $id"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ "${exec_line%% *}" = "$(basename "$program")" ] && [ -x "$program" ] ||
        fail "Exec=$exec_line is not the installed program $program"
    ;;
metainfo)
    out=$(appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $out"
    ;;
manpage)
    page=$prefix/share/man/man6/countdown.6.gz
    [ -f "$page" ] || fail "no man page in section 6"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
        fail "man: $out"
    [ -z "$out" ] || fail "man --warnings: $out"
    ;;
hardening)
    # The features Debian's default build flags give; stack-clash and CET are not among them.
    out=$(hardening-check "$program" || true)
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
