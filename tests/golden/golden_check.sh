#!/usr/bin/env bash
# Runs vandrel-batch on three fixed runs and compares every file it writes
# (trace, summary and every file of the saved simulation directory) with the
# checksums in golden.sha256, taken from the program's output when those runs
# were first checked. desc.txt is compared with its dates and times masked.
#
#   golden_check.sh VANDREL_BATCH [--update]
set -euo pipefail
batch=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # name, then the run's options
  local name=$1; shift
  mkdir -p "$work/$name/base"
  (cd "$work/$name" &&
     "$batch" "$@" --trace trace.csv --views all --save base --description "golden $name" >summary.txt)
  local dir
  dir=$(tail -n 1 "$work/$name/summary.txt")
  sed -i '$d' "$work/$name/summary.txt"
  (cd "$work/$name" && mv "$dir" save)
  sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2} +[0-9]{2}[.:][0-9]{2}[.:][0-9]{2}/DATE TIME/' \
    "$work/$name/save/desc.txt" >"$work/$name/save/desc.masked"
  rm "$work/$name/save/desc.txt"
  rmdir "$work/$name/base"
}

run default --steps 2000 --seed 1
run long --steps 20000 --seed 1
run random --steps 3000 --seed 7 --schedule "$here/random_schedule.txt"

cd "$work"
if [ "${2:-}" = "--update" ]; then
  find . -type f | LC_ALL=C sort | xargs sha256sum >"$here/golden.sha256"
  echo "golden: wrote $(wc -l <"$here/golden.sha256") checksums"
  exit 0
fi
lists=$(mktemp -d)
trap 'rm -rf "$work" "$lists"' EXIT
find . -type f | LC_ALL=C sort >"$lists/now"
sed 's/^[0-9a-f]*  //' "$here/golden.sha256" >"$lists/expected"
if ! diff -u "$lists/expected" "$lists/now"; then
  echo "golden: the set of files written differs"
  exit 1
fi
sha256sum --quiet -c "$here/golden.sha256"
echo "golden: every file matches"
