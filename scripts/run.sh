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
usage=$("$batch" --help 2>&1 || true)
args=(--steps 2000)
if grep -q -- '--views' <<<"$usage"; then args+=(--views all); fi
if grep -q -- '--save' <<<"$usage"; then
  "$batch" "${args[@]}" --save "$HOME/baza"
  echo "run: the demonstration is saved under $HOME/baza"
else
  "$batch" "${args[@]}"
fi
