#!/usr/bin/env bash
# Writes the saved simulations of the experiment library (experiments/<name>/:
# frequencies.txt, initial.txt, desc.txt) from the definitions below, through
# vandrel-batch's own save, so that each is exactly what a save writes and what
# "Open simulation..." reads. lesson.md and index.txt are written by hand.
#
#   bash scripts/make_experiments.sh [path/to/vandrel-batch]
#
# Each definition: the name, the description for desc.txt, --set options, and
# one schedule row per input (1..16) as "ext STEP:HZ ..." or "random LOW:HIGH";
# "-" keeps the default row of that input.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
batch="${1:-$here/build/src/batch/vandrel-batch}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

default_rows=("ext 0:22" "ext 0:22" "ext 0:15" "ext 0:15" "ext 0:20" "ext 0:20"
              "ext 0:25 800:100 1600:25" "ext 0:25 800:100 1600:25" "ext 0:25 800:100 1600:25"
              "ext 0:15" "ext 0:15" "ext 0:15" "ext 0:15" "ext 0:8" "ext 0:8" "ext 0:22")

# experiment NAME DESCRIPTION SETS ROW1 .. ROW16
experiment() {
  local name=$1 description=$2 sets=$3
  shift 3
  local rows=("$@")
  local raw="$work/$name.txt"
  printf '[Frequencies]\ncount=16\n' >"$raw"
  local r
  for r in $(seq 0 15); do
    local row=${rows[$r]}
    [ "$row" = "-" ] && row=${default_rows[$r]}
    read -r -a words <<<"$row"
    local type=${words[0]} k=0
    [ "$type" = random ] && type="ext random"
    printf '\n[%d]\ncount=%d\n' "$r" $((${#words[@]} - 1)) >>"$raw"
    local entry
    for entry in "${words[@]:1}"; do
      printf '%d.v=%s\n%d.q=%s\n' "$k" "${entry%%:*}" "$k" "${entry##*:}" >>"$raw"
      k=$((k + 1))
    done
    printf 'type=%s\n' "$type" >>"$raw"
  done
  local args=(--steps 0 --schedule "$raw" --save "$work/base-$name" --description "$description")
  local s
  for s in $sets; do args+=(--set "$s"); done
  "$batch" "${args[@]}" >/dev/null
  local saved
  saved=$(ls -d "$work/base-$name"/simulation_*)
  mkdir -p "$here/experiments/$name"
  cp "$saved/frequencies.txt" "$saved/initial.txt" "$saved/desc.txt" "$here/experiments/$name/"
}

D=(- - - - - - - - - - - - - - - -)
silent_inhibition=("ext 0:0" "ext 0:0" "ext 0:0")

experiment ltp-demonstration "The LTP demonstration: inputs 7-9 at 100 Hz from step 800 to 1600" "" "${D[@]}"

experiment frequency-dependence \
  "Frequency dependence: inputs 7-9 trained at 40 Hz (steps 800-1600), then at 100 Hz (steps 2400-3200)" "" \
  - - - - - - "ext 0:25 800:40 1600:25 2400:100 3200:25" "ext 0:25 800:40 1600:25 2400:100 3200:25" \
  "ext 0:25 800:40 1600:25 2400:100 3200:25" - - - - - - -

experiment cooperativity "Cooperativity: input 8 trained at 100 Hz alone, its neighbours 7 and 9 at 25 Hz" "" \
  - - - - - - "ext 0:25" - "ext 0:25" - - - - - - -

experiment inhibition-during-training \
  "Inhibition during training: inhibitory inputs 14-16 at 100 Hz while inputs 7-9 are trained" "" \
  - - - - - - - - - - - - - "ext 0:8 800:100 1600:8" "ext 0:8 800:100 1600:8" "ext 0:22 800:100 1600:22"

ramp="ext 0:25 2000:50 4000:100 6000:200 8000:400 10000:1000"
experiment refractoriness \
  "Refractoriness: all excitatory inputs together at 25, 50, 100, 200, 400 and 1000 Hz, 2000 steps each" "" \
  "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" "$ramp" \
  "${silent_inhibition[@]}"

quiet="ext 0:0"
experiment single-epsp "A single EPSP: one spike of input 1 at step 100, one of input 13 at step 200" "" \
  "ext 0:0 100:20 101:0" "$quiet" "$quiet" "$quiet" "$quiet" "$quiet" "$quiet" "$quiet" "$quiet" "$quiet" \
  "$quiet" "$quiet" "ext 0:0 200:20 201:0" "${silent_inhibition[@]}"

p40="ext 0:40"
experiment periodic-inputs "Periodic inputs: all excitatory inputs at 40 Hz, in step" "" \
  "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" "$p40" \
  "${silent_inhibition[@]}"

r40="random 27:80"
experiment random-inputs "Random inputs: all excitatory inputs at random intervals of 25 to 73 steps (about 40 Hz)" "" \
  "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" "$r40" \
  "${silent_inhibition[@]}"

experiment memory-duration "How long memory lasts: inputs 7-9 at 100 Hz from step 800 to 940, then silent" "" \
  - - - - - - "ext 0:25 800:100 940:0" "ext 0:25 800:100 940:0" "ext 0:25 800:100 940:0" - - - - - - -

echo "experiments written to $here/experiments" >&2
