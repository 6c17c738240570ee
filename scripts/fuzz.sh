#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with Clang into build-fuzz/ (or
# $VANDREL_FUZZ_BUILD_DIR), runs each over its corpus in fuzz/corpus/<name>/
# (every case once: the regression run), then fuzzes each for
# $VANDREL_FUZZ_SECONDS seconds (default 20). New inputs go to a scratch copy
# of the corpus, so the repository's corpus changes only by hand: a crash
# input is kept under build-fuzz/findings/ and belongs, once its fault is
# mended, in fuzz/corpus/<name>/ as a regression case.
# Usage: scripts/fuzz.sh [name...]   (default: every target)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VANDREL_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${VANDREL_FUZZ_SECONDS:-20}"
clang="${VANDREL_CLANG:-clang++-14}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVANDREL_FUZZ=ON -DVANDREL_GUI=OFF -DVANDREL_TESTS=OFF -DVANDREL_BENCH=OFF >&2
cmake --build "$build" >&2

# The targets write a file or two per input: on a memory file system when
# there is one, which spares the disk and its syncs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
names=("$@")
if ((${#names[@]} == 0)); then names=(schedule_file ini_file bmp saved_directory); fi
failed=0
for name in "${names[@]}"; do
  program="$build/fuzz/fuzz_$name"
  corpus="$here/fuzz/corpus/$name"
  findings="$build/findings/$name"
  scratch="$build/scratch/$name"
  rm -rf "$scratch"
  mkdir -p "$findings" "$scratch"
  echo "fuzz: $name: the corpus once, then ${seconds} s" >&2
  if ! "$program" -runs=0 "$corpus" >"$build/$name.log" 2>&1 ||
     ! "$program" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
         -print_final_stats=1 -artifact_prefix="$findings/" "$scratch" "$corpus" \
         >>"$build/$name.log" 2>&1; then
    tail -n 40 "$build/$name.log" >&2
    echo "fuzz: $name FAILED; the input is in $findings/ (add it to fuzz/corpus/$name/ with the fix)" >&2
    failed=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$name.log" | sed "s/^/fuzz: $name: /" >&2 || true
  fi
done
exit "$failed"
