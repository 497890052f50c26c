#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a minimal Debian 12 root (mmdebstrap --variant=apt, so no fonts
# but those the package brings) and photographs the tips window the program shows from there:
# docs/minimal-install-tips.png, and docs/minimal-install-tips-without-dejavu.png with
# fonts-dejavu-core forced out again, where the default sans-serif is Liberation Mono. The X server
# and the window manager run outside the root, so their fonts play no part. Needs root privileges
# and the network; takes about a minute.
# Usage: scripts/minimal_root.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${MINIMAL_ROOT_PACKAGES[@]}"
# Where debian/rules installs it.
export COUNTDOWN=/usr/games/countdown
. "$ROOT/scripts/lib/x11.sh"
WORKDIR=$(mktemp -d)
target=$WORKDIR/root

# The mount points under folder $1, one a line.
mounted_under() {
    findmnt -rn -o TARGET | awk -v folder="$1/" 'index($0, folder) == 1'
}

# Unmounts whatever is mounted under the work folder, the deepest first, and removes the folder
# only once nothing is: removing it with /dev or /tmp/.X11-unix still bound inside would delete
# the host's own files. Where an unmount fails the folder stays, and the script fails.
release_root() {
    local point left
    mounted_under "$WORKDIR" | sort -r | while read -r point; do
        umount "$point" || echo "cannot unmount $point" >&2
    done
    left=$(mounted_under "$WORKDIR")
    if [ -n "$left" ]; then
        echo "still mounted, $WORKDIR left in place:"$'\n'"$left" >&2
        return 1
    fi
    rm -rf --one-file-system "$WORKDIR"
}
# Set before the first mount, in place of the one x11.sh set: its processes, which keep the mounts
# busy, end first.
trap 'status=$?; cleanup; release_root || status=1; exit "$status"' EXIT

bash "$ROOT/scripts/debian_source.sh" "$ROOT" worktree "$WORKDIR/package" --build -b >/dev/null
deb=$(echo "$WORKDIR"/package/countdown_*.deb)

mmdebstrap --quiet --variant=apt bookworm "$target" http://deb.debian.org/debian
cp "$deb" "$target/tmp/countdown.deb"
cp /etc/resolv.conf "$target/etc/resolv.conf"
mkdir -p "$target/tmp/.X11-unix"
mount --bind /dev "$target/dev"
mount -t proc proc "$target/proc"
mount --bind /tmp/.X11-unix "$target/tmp/.X11-unix"
in_root() {
    chroot "$target" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root \
        DEBIAN_FRONTEND=noninteractive "$@"
}
in_root apt-get update -qq
in_root apt-get install -y -qq /tmp/countdown.deb >/dev/null
# shellcheck disable=SC2046 # the fonts' names, on one line
echo "fonts in the root:" $(in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 'fonts-*' \
    'ttf-*' 2>/dev/null | awk '/^ii/ {print $2}')

start_desktop 640x400x24

# Photographs the tips window the program in the root shows, without its frame, as $1.
photograph_tips() {
    echo "default sans-serif in the root: $(in_root fc-match sans-serif)"
    in_root mkdir -p -m 700 /tmp/runtime
    in_root XDG_RUNTIME_DIR=/tmp/runtime DISPLAY="$DISPLAY" "$COUNTDOWN" &
    APP=$!
    PIDS+=("$APP")
    wait_window CountDown >/dev/null
    wmctrl -c CountDown
    local id
    id=$(wait_window "Suggerimento del giorno")
    sleep 0.5 # the first paint
    xwd -silent -id "$id" | convert xwd:- -strip "$1"
    echo "$1"
    xdotool key Escape
    wait_exit 3 0
}
photograph_tips "$ROOT/docs/minimal-install-tips.png"
in_root dpkg --remove --force-depends fonts-dejavu-core >/dev/null
photograph_tips "$ROOT/docs/minimal-install-tips-without-dejavu.png"
