#!/usr/bin/env bash
# Makes what the browser tests need: the web edition built (scripts/web.sh
# --build-only, into $VANDREL_WEB_BUILD_DIR) and the test runner's npm
# packages, installed from the lock file into <work dir>/node_modules, next
# to a copy of the tests (Node.js finds a module's packages beside it). The
# packages are installed again only when the lock file changed. npm never
# downloads a browser here: playwright-core drives Debian's Chromium.
set -euo pipefail
source_dir=$1
work=$2
here="$source_dir/tests/web"
bash "$source_dir/scripts/web.sh" --build-only >/dev/null
mkdir -p "$work"
cp "$here"/*.mjs "$here/package.json" "$work/"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
