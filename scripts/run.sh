#!/usr/bin/env bash
# Sets everything up and starts the desktop program. Without a display it
# runs the default demonstration with vandrel-batch instead and saves it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
build="${VANDREL_BUILD_DIR:-$here/build}"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec "$build/src/gui/vandrel" "$@"
fi

echo "run: no display available; running the 2000-step demonstration with vandrel-batch instead"
batch="$build/src/batch/vandrel-batch"
if "$batch" --help 2>&1 | grep -q -- '--save'; then
  "$batch" --steps 2000 --views all --save "$HOME/baza"
  echo "run: saved under $HOME/baza"
else
  "$batch" --steps 2000 --views all
fi
