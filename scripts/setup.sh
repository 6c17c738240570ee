#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (skipping what is
# there), then configures and builds the project into build/ (or
# $VANDREL_BUILD_DIR). Extra cmake arguments come from $VANDREL_CMAKE_ARGS,
# separated by blanks, e.g. VANDREL_CMAKE_ARGS="-DVANDREL_GUI=OFF".
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The first two lines: the compiler, the test and benchmark libraries,
# Highway (the vector kernels), Qt 6 with its Linguist tools (the program's
# translations), its Multimedia (the sound of firing) and Qt's own
# translations of its standard dialogs. The third:
# the icon's rendering, the manual pages, and the install and Debian package
# tests (desktop entry and metainfo validators, dpkg-shlibdeps, lintian, and
# pip, which must list the installed Python package). The fourth and fifth:
# the Python package, its example (uvloop: the event loop of its Dask
# cluster) and its tests (Pillow and ImageMagick read the exported
# pictures). The sixth: Clang and its
# runtimes for the fuzz targets (scripts/fuzz.sh). The seventh: the web
# edition (scripts/web.sh) and its browser tests: Emscripten with the node
# modules its tools load, Node.js and npm for the test runner, Chromium to
# run the page in.
packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev
          qt6-base-dev libgl-dev libhwy-dev zlib1g-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-multimedia-dev
          librsvg2-bin man-db groff-base desktop-file-utils appstream dpkg-dev file lintian python3-pip
          pybind11-dev python3-dev python3-numpy python3-matplotlib python3-dask
          python3-distributed python3-uvloop python3-pytest python3-neuron python3-pandas python3-xarray python3-pil imagemagick
          clang-14 libclang-rt-14-dev
          emscripten node-acorn chromium)
# Node.js and npm from Debian only where the machine has none: one installed
# from elsewhere carries its own npm, which Debian's npm package conflicts
# with, and any recent one runs the test runner.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q >&2
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

build="${VANDREL_BUILD_DIR:-$here/build}"
read -r -a extra <<<"${VANDREL_CMAKE_ARGS:-}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${extra[@]}" >&2
cmake --build "$build" >&2
