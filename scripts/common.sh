# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures and
# builds into build/ and installs into build/stage.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${COUNTDOWN_BUILD_DIR:-$ROOT/build}
STAGE=$BUILD/stage

# What the program needs to build and to look right.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev
    fonts-lato fonts-liberation2 fonts-dancingscript)
# What the tests need besides: a real X server and window manager, and tools to look at windows.
TEST_PACKAGES=(xvfb xauth openbox xdotool wmctrl x11-utils x11-apps)
# What scripts/bench.sh needs besides: the DAMAGE extension's client library for its watcher,
# xclock (x11-apps) to compare with, callgrind, a load generator and the plot.
BENCH_PACKAGES=(libxcb-damage0-dev x11-apps valgrind stress-ng gnuplot-nox)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

build_and_stage() {
    cmake -S "$ROOT" -B "$BUILD" "$@"
    cmake --build "$BUILD" --parallel "$(nproc)"
    cmake --install "$BUILD" --prefix "$STAGE" >/dev/null
}
