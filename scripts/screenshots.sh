#!/bin/sh
# The README's screenshots of the windows: builds vandrel-screenshots and
# runs it on Qt's offscreen platform with a 2560 x 1600 screen, writing
# docs/screenshots/{main-window,numerical,linear,phase,model}.png and the
# lesson's teaching-{speed,compare,frequencies,parameters}.png and the
# manual's manual.png; then again on a projector's 1024 x 768 for the
# classroom layout, classroom.png; and the web edition's page, browser.png,
# from headless Chromium.
# Usage: scripts/screenshots.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target vandrel-screenshots -j4
config=$(mktemp)
trap 'rm -f "$config"' EXIT
# shoot WIDTH HEIGHT [ARG...]: vandrel-screenshots on one offscreen screen
# of that size.
shoot() {
  width=$1 height=$2
  shift 2
  cat > "$config" <<JSON
{"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
 "screens": [{"name": "Projector", "x": 0, "y": 0, "width": $width, "height": $height,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
  QT_QPA_PLATFORM="offscreen:configfile=$config" "$build/tools/screenshots/vandrel-screenshots" \
    "$root/docs/screenshots" "$@"
}
shoot 2560 1600
shoot 1024 768 --classroom
# The web edition's page at 1024 x 768 (browser.png), as its browser test
# takes it (tests/web/url_test.mjs), where the web edition's tools are here.
if command -v emcmake >/dev/null && command -v chromium >/dev/null && command -v node >/dev/null; then
  work="$build/web-tests"
  bash "$root/tests/web/prepare.sh" "$root" "$work"
  VANDREL_WEB_CASE="the page fits" VANDREL_WEB_OUT="$root/docs/screenshots" \
    VANDREL_PAGE_DIR="${VANDREL_WEB_BUILD_DIR:-$root/build-web}/page" \
    VANDREL_BATCH="$build/src/batch/vandrel-batch" node "$work/url_test.mjs"
fi
echo "written: $root/docs/screenshots"
