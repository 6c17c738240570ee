#!/bin/sh
# Writes the manual page of vandrel-batch: the options from its --help, then
# the sections --help does not hold.
#   make_batch_page.sh VANDREL_BATCH VERSION DATE OUTPUT
set -e
here=$(dirname "$0")
"$1" --help >"$4.help"
awk -v prog=vandrel-batch -v version="$2" -v date="$3" \
    -v summary="simulate the Vandrel cell without windows" \
    -f "$here/help_to_man.awk" "$4.help" >"$4.tmp"
cat "$here/vandrel-batch.sections" >>"$4.tmp"
rm "$4.help"
mv "$4.tmp" "$4"
