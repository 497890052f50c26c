# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# shellcheck disable=SC2034 # what it sets is for the scripts that source it
# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures and
# builds into build/ and installs into build/stage. The scripts that source it set the shell's
# options.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${COUNTDOWN_BUILD_DIR:-$ROOT/build}
STAGE=$BUILD/stage

# What the program needs to build, to look right (the fonts its package depends on) and to be
# packaged (dpkg-dev, debhelper, git, and build-essential, which dpkg-buildpackage checks for).
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev build-essential
    fonts-lato fonts-liberation2 fonts-kaushanscript fonts-dejavu-core
    dpkg-dev debhelper git)
# What the tests need besides: a real X server and the window managers the program is tried on
# (KWin draws no frame without its Breeze style; it and Mutter need a session bus; Marco does not
# start without the MATE settings daemon's schemas), the tiling and other managers of Debian
# (evilwm needs the base X fonts; compiz its plugins and the Gtk decorator), the managers that
# tell nothing of their frame before the map (sawfish, ctwm, afterstep, lwm, dwm), Cinnamon's and
# Budgie's (muffin needs the Cinnamon settings daemon's schemas), spectrwm and matchbox, mwm, fvwm1,
# vtwm and subtle, the compositor picom beside openbox, session managers to log out of (xsm,
# xfce4-session), Wayland compositors
# with XWayland (KWin's too), tools to look at windows, close them as a manager does (Python's
# Xlib) and measure screenshots, private mount namespaces (unshare, mount, and bubblewrap's with
# overlays for the whole suite), the validators of desktop entries, AppStream data, man pages,
# hardening and the package (lintian), a screen
# reader's view: a private session bus, the AT-SPI bus and its Python client, and gdbus to switch
# it on; dbus-launch, with which libdbus starts a bus for a display where none is named, as on a
# desktop, so that a test sees the program start none; Debian's screen reader itself with its
# speech (Orca, speech-dispatcher, espeak-ng), and Qt's GTK platform theme for the colour schemes;
# Qt's platform headers, through which a unit test switches Qt's accessibility on as a screen
# reader does.
TEST_PACKAGES=(qt6-base-private-dev xvfb xauth openbox kwin-x11 kwin-style-breeze mutter xfwm4 marco
    mate-settings-daemon-common fluxbox twm weston xwayland kwin-wayland
    i3-wm bspwm xmonad herbstluftwm awesome pekwm cwm fvwm wmaker enlightenment evilwm xfonts-base
    jwm compiz-core compiz-plugins compiz-gnome
    sawfish ctwm afterstep lwm dwm muffin cinnamon-settings-daemon budgie-core spectrwm
    matchbox-window-manager mwm fvwm1 vtwm subtle picom x11-session-utils xfce4-session
    xdotool wmctrl x11-utils x11-apps python3-xlib imagemagick util-linux mount bubblewrap procps
    desktop-file-utils appstream man-db devscripts lintian
    dbus-daemon at-spi2-core python3-pyatspi libglib2.0-bin dbus-x11
    orca speech-dispatcher espeak-ng qt6-gtk-platformtheme)
# What scripts/screenshots.sh needs besides, to turn the screen into PNG files.
SCREENSHOT_PACKAGES=(imagemagick)
# What scripts/minimal_root.sh needs besides, to make a minimal Debian root.
MINIMAL_ROOT_PACKAGES=(mmdebstrap)
# What scripts/package.sh needs: a Debian build root (mmdebstrap), the source package's parts
# (git, dpkg-dev), private namespaces (util-linux), and the checks of what it built (lintian,
# autopkgtest).
PACKAGE_PACKAGES=(mmdebstrap git dpkg-dev util-linux lintian autopkgtest)
# Static checks run by continuous integration (scripts/lint.sh).
LINT_PACKAGES=(clang-tidy clang-format cppcheck reuse shellcheck)
# What scripts/bench.sh needs besides: the DAMAGE extension's client library for its watcher,
# xclock (x11-apps) to compare with, callgrind, a load generator, the system-call count and the
# plots.
BENCH_PACKAGES=(libxcb-damage0-dev x11-apps valgrind stress-ng strace gnuplot-nox)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        # Without sudo, or where it would ask for a password the script cannot type, someone who
        # may install has to: the packages and the command, in one line.
        if ! command -v sudo >/dev/null || ! sudo -n true 2>/dev/null; then
            echo "Missing Debian packages: ${missing[*]}." \
                "Ask an administrator to run: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Another install running at the same time (a second build, the desktop's updater) holds
    # dpkg's lock for a while; wait for it rather than fail.
    local lock=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# The value of a variable in the build's CMake cache.
cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"
}

# Configures, builds and installs into a stage made afresh, where no file of an earlier install
# stays to hide one that is missing now; BINDIR is then where the build puts the program under a
# prefix, and PROGRAM the program in the stage.
build_and_stage() {
    cmake -S "$ROOT" -B "$BUILD" "$@"
    cmake --build "$BUILD" --parallel "$(nproc)"
    rm -rf "$STAGE"
    cmake --install "$BUILD" --prefix "$STAGE" >/dev/null
    BINDIR=$(cache_value COUNTDOWN_INSTALL_BINDIR)
    PROGRAM=$STAGE/$BINDIR/$(cache_value COUNTDOWN_PROGRAM)
}
