#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors, and runs every test (the
# GUI tests on Qt's offscreen platform, so no display is needed).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VANDREL_CMAKE_ARGS="-DVANDREL_WERROR=ON ${VANDREL_CMAKE_ARGS:-}" bash "$here/scripts/setup.sh"
build="${VANDREL_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
