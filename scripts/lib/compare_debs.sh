#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether two builds gave the same binary packages, byte for byte: the .deb files in both folders.
# Where they differ, shows how (diffoscope where it is installed). Run by scripts/package.sh on its
# two builds in different build roots, and by tests/packaging/reproducible.sh.
# Usage: compare_debs.sh FOLDER FOLDER
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

first=$1 second=$2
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
