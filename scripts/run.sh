#!/usr/bin/env bash
# Installs what is missing, builds, and starts CountDown.
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}"
build_and_stage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
exec "$STAGE/bin/countdown"
