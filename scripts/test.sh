#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with warnings as errors, runs the static checks
# (scripts/lint.sh) and every test: what continuous integration checks of a change, but for the
# packages built in a clean root (scripts/package.sh). Arguments go to CMake:
# -DCOUNTDOWN_SANITIZE=ON builds and tests under the sanitizers (set COUNTDOWN_BUILD_DIR too).
# COUNTDOWN_LINT=no leaves the static checks out, for a second build of the same sources.
set -euo pipefail
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
build_and_stage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DCOUNTDOWN_WERROR=ON "$@"
[ "${COUNTDOWN_LINT:-yes}" = no ] || bash "$ROOT/scripts/lint.sh"
# In a mount namespace where HOME, /tmp and the runtime folder are overlays, so that the suite's
# hygiene check judges what the suite wrote there, not what others did meanwhile.
bash "$ROOT/scripts/lib/suite_hygiene.sh" run "$BUILD/suite-hygiene" "$ROOT" "$BUILD" -- \
    ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"
