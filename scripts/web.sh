#!/usr/bin/env bash
# The web edition: builds it into build-web/ (or $VANDREL_WEB_BUILD_DIR) when
# its sources changed, then serves the page on 127.0.0.1 with Python's
# http.server and prints the URL. --build-only builds and prints the folder.
# Extra cmake arguments come from $VANDREL_CMAKE_ARGS, as in setup.sh;
# $VANDREL_WEB_PORT chooses the port (default 8021).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VANDREL_WEB_BUILD_DIR:-$here/build-web}"

build_only=0
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown argument '$arg' (--build-only)" >&2; exit 2 ;;
  esac
done

# Emscripten's tools run on Node.js with Debian's node modules (acorn and
# others), which a Node.js from elsewhere does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

if ! command -v emcmake >/dev/null; then
  echo "web: emscripten is missing; bash scripts/setup.sh installs it" >&2
  exit 1
fi
read -r -a extra <<<"${VANDREL_CMAKE_ARGS:-}"
if [ ! -f "$build/build.ninja" ]; then
  emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${extra[@]}" >&2
fi
cmake --build "$build" >&2
page="$build/page"

if ((build_only)); then
  echo "$page"
  exit 0
fi
port="${VANDREL_WEB_PORT:-8021}"
echo "web: serving $page" >&2
echo "http://127.0.0.1:$port/index.html"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
