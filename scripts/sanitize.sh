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
# The tests in which a program of the system loads our code (the Python
# interpreter importing the module) need the AddressSanitizer runtime loaded
# first; the interpreter's own memory, kept until it exits, is not ours to
# report as leaked. The check of the installed tree runs system tools that
# hang with that runtime loaded, and checks files, not code: the plain build
# runs it.
hosted='^(python_test_.*|bench_python)$'
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E "$hosted|^install_tree$"
# The C++ library goes with it, for the runtime to find the exception calls.
preload="$(g++ -print-file-name=libasan.so):$(g++ -print-file-name=libstdc++.so.6)"
LD_PRELOAD="$preload" ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "$hosted"
