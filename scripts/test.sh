#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors (the web edition too),
# and runs every test (the GUI tests on Qt's offscreen platform and the web
# edition's in headless Chromium, so no display is needed). Then the
# whole suite again under the address and undefined-behaviour sanitizers
# (scripts/sanitize.sh) and each fuzz target briefly (scripts/fuzz.sh);
# VANDREL_SANITIZE_TESTS=0 and VANDREL_FUZZ_TESTS=0 leave those out.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VANDREL_CMAKE_ARGS="-DVANDREL_WERROR=ON ${VANDREL_CMAKE_ARGS:-}" bash "$here/scripts/setup.sh"
# The web edition with warnings as errors as well; its browser tests are
# among ctest's (tests/web).
VANDREL_CMAKE_ARGS="-DVANDREL_WERROR=ON" bash "$here/scripts/web.sh" --build-only >/dev/null
build="${VANDREL_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [ "${VANDREL_SANITIZE_TESTS:-1}" != 0 ]; then bash "$here/scripts/sanitize.sh"; fi
if [ "${VANDREL_FUZZ_TESTS:-1}" != 0 ]; then bash "$here/scripts/fuzz.sh"; fi
