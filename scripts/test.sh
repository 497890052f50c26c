#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_and_stage -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DCOUNTDOWN_WERROR=ON
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"
