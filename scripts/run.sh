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

echo "run: no display found; running the 2000-step demonstration with vandrel-batch instead" >&2
"$build/src/batch/vandrel-batch" --steps 2000 --views all --save "$HOME/baza" \
  --description "Long-term potentiation demonstration: inputs 7 to 9 at 100 Hz from step 800 to 1600"
echo "run: saved; the directory above holds the run's files" >&2
