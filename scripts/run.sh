#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts CountDown.
set -euo pipefail
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}"
build_and_stage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
exec "$PROGRAM"
