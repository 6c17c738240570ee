#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (or $VANDREL_SANITIZE_BUILD_DIR) and runs the whole test
# suite there, the GUI tests included. Any finding fails its test: the
# programs stop at the first one (-fno-sanitize-recover). Assertions are on.
# Expects the packages of scripts/setup.sh.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VANDREL_SANITIZE_BUILD_DIR:-$here/build-sanitize}"

# -O1: the sanitizers' own advice, quick to build and still fast to run.
# Without -DNDEBUG, so the asserted preconditions are checked as well.
# Warnings are the plain build's business: instrumented code makes the
# compiler guess at uninitialised values in the standard library.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -Wno-maybe-uninitialized" -DVANDREL_SANITIZE=ON \
  -DVANDREL_WERROR=OFF >&2
cmake --build "$build" >&2

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# The Python tests preload the runtimes into the interpreter themselves
# (VANDREL_PYTHON_TEST_ENV in cmake/VandrelBuild.cmake).
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
