#!/usr/bin/env bash
# The web edition's benchmark (bench/web/page_bench.mjs): builds the page and
# the native build if needed, then prints the page's steps per second beside
# vandrel-batch's, its weight and its load time, in headless Chromium.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VANDREL_BUILD_DIR:-$here/build}"
work="$build/web-tests"
bash "$here/tests/web/prepare.sh" "$here" "$work"
cp "$here/bench/web/page_bench.mjs" "$work/"
VANDREL_PAGE_DIR="${VANDREL_WEB_BUILD_DIR:-$here/build-web}/page" \
VANDREL_BATCH="$build/src/batch/vandrel-batch" exec node "$work/page_bench.mjs"
