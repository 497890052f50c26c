#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages as a distribution's build daemon does: in a clean
# Debian 12 build root (mmdebstrap --variant=buildd and the build dependencies in debian/control),
# as an unprivileged user, without network, running the tests (dh_auto_test). A second build, in
# a fresh root, in a folder of another name and depth on tmpfs, under umask 002 and without the
# tests, must give the same binary packages byte for byte. Then lintian --pedantic on the .dsc,
# the .changes and the .deb, and autopkgtest on the built package in a fresh root.
# The root with the build dependencies is made once and kept in COUNTDOWN_CACHE_DIR (default
# /var/cache/countdown), one for each content of debian/control and of the recipe below; making
# it needs Debian's archive. Builds the tracked files as they are now (HEAD in a fresh clone).
# Needs root privileges for the namespaces and the chroot (asks sudo when not run as root).
# Not sbuild's unshare mode with reprotest: sbuild varies nothing between two builds, and
# reprotest, which varies folder, umask and time, builds in a clean root only through a schroot or
# a virtual machine set up on the host; mmdebstrap, unshare and chroot need nothing of the host.
# Usage: scripts/package.sh   (the packages go into build/package, the logs into its logs/)
set -euo pipefail
. "$(dirname "$0")/common.sh"

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=COUNTDOWN_CACHE_DIR,COUNTDOWN_BUILD_DIR,TMPDIR bash "$0" "$@"
fi
install_missing "${PACKAGE_PACKAGES[@]}"

CACHE=${COUNTDOWN_CACHE_DIR:-/var/cache/countdown}
OUT=$BUILD/package
rm -rf "$OUT"
mkdir -p "$OUT/logs"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/countdown-package.XXXXXX")
# The roots' mounts live in namespaces of their own, gone with them: nothing here is mounted.
trap 'rm -rf --one-file-system "$WORK"' EXIT
# The same sources lines as Debian 12 itself, so the root has the versions users get.
MIRRORS=("deb http://deb.debian.org/debian bookworm main"
    "deb http://deb.debian.org/debian bookworm-updates main"
    "deb http://deb.debian.org/debian-security bookworm-security main")
BUILDER_UID=1000
started=$SECONDS
step() {
    echo "== $* ($((SECONDS - started)) s)"
}

# make_root CONTROL TARBALL: a buildd root with the build dependencies CONTROL names, and an
# unprivileged user "builder" who owns /build. It is autopkgtest's testbed too, with apt-utils for
# the repository autopkgtest makes of the packages under test, so that no test needs the network.
make_root() {
    local control=$1 tarball=$2
    mmdebstrap --variant=buildd --mode=root --format=tar --include=apt-utils \
        --customize-hook='mkdir -p "$1/tmp/countdown/debian"' \
        --customize-hook="copy-in $control /tmp/countdown/debian" \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends /tmp/countdown' \
        --customize-hook='rm -rf "$1/tmp/countdown"' \
        --customize-hook="echo 'builder:x:$BUILDER_UID:$BUILDER_UID:package builder:/build:/bin/sh' >>\"\$1/etc/passwd\"" \
        --customize-hook="echo 'builder:x:$BUILDER_UID:' >>\"\$1/etc/group\"" \
        --customize-hook="echo 'builder:*:19000:0:99999:7:::' >>\"\$1/etc/shadow\"" \
        --customize-hook="install -d -m 755 -o $BUILDER_UID -g $BUILDER_UID \"\$1/build\"" \
        bookworm "$tarball" "${MIRRORS[@]}"
}

# in_root ROOT COMMAND...: runs COMMAND with a fresh copy of the build root unpacked into ROOT,
# its /proc and /dev mounted, in mount, process, IPC, host-name and network namespaces of its own:
# no network, and nothing it starts outlives it. COMMAND finds the root in its last argument.
in_root() {
    local root=$1 status=0
    shift
    mkdir -p "$root"
    tar -C "$root" --numeric-owner -xpf "$TARBALL"
    # What runs in the root inherits TMPDIR (autopkgtest's testbed does): the root has a temporary
    # folder of its own at that path, while the host's TMPDIR holds the work folders.
    [ -z "${TMPDIR:-}" ] || install -d -m 1777 "$root$TMPDIR"
    unshare --net --mount --pid --ipc --uts --fork --kill-child -- bash -euo pipefail -c '
        root=$1
        shift
        mount -t proc proc "$root/proc"
        mount -t tmpfs -o mode=755 dev "$root/dev"
        for node in null zero full random urandom tty; do
            touch "$root/dev/$node"
            mount --bind "/dev/$node" "$root/dev/$node"
        done
        mkdir -m 1777 "$root/dev/shm"
        ln -s /proc/self/fd "$root/dev/fd"
        "$@"
    ' bash "$root" "$@" "$root" || status=$?
    rm -rf --one-file-system "$root"
    return "$status"
}

# build_as_builder FOLDER UMASK OPTIONS TMPFS ROOT: inside in_root, copies the source package into
# /build/FOLDER (on a tmpfs of its own with TMPFS "tmpfs") and runs dpkg-buildpackage there as
# builder; the files it made go into $WORK/NAME, NAME being FOLDER's last part.
build_as_builder() {
    local folder=$1 mask=$2 options=$3 tmpfs=$4 root=$5 status=0 out tree
    out=$WORK/${folder##*/}
    mkdir -p "$out"
    [ "$tmpfs" != tmpfs ] ||
        mount -t tmpfs -o "mode=755,uid=$BUILDER_UID,gid=$BUILDER_UID" build "$root/build"
    install -d -o "$BUILDER_UID" -g "$BUILDER_UID" "$root/build/$folder"
    cp -r "$WORK/source"/. "$root/build/$folder/"
    chown -R "$BUILDER_UID:$BUILDER_UID" "$root/build/$folder"
    tree=$(basename "$WORK/source"/countdown-*/)
    chroot "$root" setpriv --reuid="$BUILDER_UID" --regid="$BUILDER_UID" --clear-groups -- \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/build \
        DEB_BUILD_OPTIONS="$options" sh -c "umask $mask && cd '/build/$folder/$tree' &&
            dpkg-buildpackage -us -uc" || status=$?
    find "$root/build/$folder" -maxdepth 1 -type f -exec cp {} "$out/" \;
    return "$status"
}

export -f build_as_builder
export WORK BUILDER_UID

# build NAME FOLDER UMASK OPTIONS [tmpfs]: one build in a fresh root, logged.
build() {
    local name=$1 log=$OUT/logs/$1-build.log
    shift
    in_root "$WORK/$name.root" build_as_builder "$1" "$2" "$3" "${4:-}" >"$log" 2>&1 ||
        { tail -n 60 "$log" >&2; echo "FAIL: the $name build" >&2; exit 1; }
}

step "source package"
tree=$(bash "$ROOT/scripts/debian_source.sh" "$ROOT" worktree "$WORK/source")

step "build root"
key=$({ cat "$tree/debian/control"; declare -f make_root; echo "${MIRRORS[*]}"; } | sha256sum |
    cut -c1-16)
TARBALL=$CACHE/buildroot-bookworm-$key.tar
if [ -f "$TARBALL" ]; then
    echo "cached: $TARBALL"
else
    mkdir -p "$CACHE"
    make_root "$tree/debian/control" "$TARBALL.part" >"$OUT/logs/root.log" 2>&1 ||
        { tail -n 40 "$OUT/logs/root.log" >&2; echo "FAIL: mmdebstrap" >&2; exit 1; }
    mv "$TARBALL.part" "$TARBALL"
    # Roots for other build dependencies are of no more use.
    find "$CACHE" -maxdepth 1 -name 'buildroot-bookworm-*.tar' ! -name "${TARBALL##*/}" -delete
    echo "made: $TARBALL"
fi

jobs=$(nproc)
step "build with the tests"
build first first 022 "parallel=$jobs"
step "build again elsewhere, without the tests"
build second elsewhere/deeper/second 002 "nocheck parallel=$jobs" tmpfs
bash "$ROOT/scripts/lib/compare_debs.sh" "$WORK/first" "$WORK/second"

step "lintian"
cp "$WORK/first"/* "$OUT/"
bash "$ROOT/scripts/lib/lintian.sh" "$OUT"/*.dsc "$OUT"/*.changes "$OUT"/countdown_*.deb

step "autopkgtest"
status=0
# As builder, not root, as a user runs the program.
in_root "$WORK/test.root" autopkgtest --user builder --output-dir "$WORK/autopkgtest" \
    "$OUT"/countdown_*.deb "$OUT"/*.dsc -- chroot >"$OUT/logs/autopkgtest.log" 2>&1 || status=$?
# 2: some test was skipped, which the tests allow only where they say so.
if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    tail -n 60 "$OUT/logs/autopkgtest.log" >&2
    echo "FAIL: autopkgtest (status $status)" >&2
    exit 1
fi
cat "$WORK/autopkgtest/summary"
step "done: $(cd "$OUT" && echo *)"
