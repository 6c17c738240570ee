#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop, a
# software centre and a user at a terminal would see it: every file in its
# place, the installed vandrel-batch runs from there, the desktop entry and the
# AppStream metainfo pass their validators and agree with each other and with
# the version, the icons have their sizes, the manual pages render without
# warnings and the page of vandrel-batch holds every option of its --help.
# (The Python package is checked by python_install_check.sh.)
#
#   install_check.sh BUILD_DIR VERSION APP_ID
set -uo pipefail
build=$1 version=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "install: $*" >&2; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2; rm -f "$prefix.log"
  echo "install: cmake --install failed" >&2
  exit 1
fi
rm -f "$prefix.log"

applications=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
for f in bin/vandrel bin/vandrel-batch "$applications" "$metainfo" \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/$id.png \
         share/man/man1/vandrel.1.gz share/man/man1/vandrel-batch.1.gz share/doc/vandrel/copyright \
         share/doc/vandrel/changelog.Debian.gz; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
for f in bin/vandrel bin/vandrel-batch; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done

# The installed program runs from the prefix, with the version of the build.
shown=$("$prefix/bin/vandrel-batch" --version) || fail "installed vandrel-batch --version failed"
[ "$shown" = "vandrel-batch $version" ] || fail "--version printed '$shown', not 'vandrel-batch $version'"
(cd "$prefix" && bin/vandrel-batch --steps 100 >/dev/null) || fail "installed vandrel-batch --steps 100 failed"

# The library of experiments is installed and found beside the program, its
# every experiment listed and runnable from there.
library=$prefix/share/vandrel/experiments
[ -f "$library/index.txt" ] || fail "missing share/vandrel/experiments/index.txt"
listed=$("$prefix/bin/vandrel-batch" --list-experiments) || fail "installed vandrel-batch --list-experiments failed"
[ "$(printf '%s\n' "$listed" | cut -d' ' -f1)" = "$(cat "$library/index.txt")" ] ||
  fail "--list-experiments does not list the installed index.txt"
"$prefix/bin/vandrel-batch" --experiment single-epsp >/dev/null ||
  fail "installed vandrel-batch --experiment single-epsp failed"

# Desktop entry: valid (hints allowed: the three categories are wanted), and
# naming the program, its icon and its menu categories.
report=$(desktop-file-validate "$prefix/$applications" 2>&1)
status=$?
if [ $status -ne 0 ] || grep -Eq '(error|warning):' <<<"$report"; then
  fail "desktop-file-validate: $report"
fi
for line in "Name=Vandrel demo" "Exec=vandrel" "Icon=$id" "Categories=Education;Science;Biology;" \
            "Type=Application" "Terminal=false"; do
  grep -qxF "$line" "$prefix/$applications" || fail "desktop entry lacks '$line'"
done
grep -Eq '^Comment=.+' "$prefix/$applications" || fail "desktop entry lacks a Comment"

# AppStream metainfo: valid, the same id, launched by the desktop entry, its
# newest release the version built, its license the one of the package.
report=$(appstreamcli validate --no-net "$prefix/$metainfo" 2>&1) || fail "appstreamcli validate: $report"
meta=$prefix/$metainfo
grep -qF "<id>$id</id>" "$meta" || fail "metainfo id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
  fail "metainfo does not launch $id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$meta" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', the build is $version"
license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$meta")
grep -qx "License: $license" "$prefix/share/doc/vandrel/copyright" ||
  fail "metainfo license '$license' is not the one in share/doc/vandrel/copyright"
for element in summary description caption content_rating releases; do
  grep -q "<$element" "$meta" || fail "metainfo lacks <$element>"
done

# Icons: PNG files of their nominal sizes (width and height from the header).
for size in 16 32 48 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" |
         awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

# Manual pages: compressed as Debian installs them (gzip -9n: no name or
# time stamp kept) and rendered without a single warning.
for page in vandrel.1.gz vandrel-batch.1.gz; do
  file=$prefix/share/man/man1/$page
  [ -f "$file" ] || continue
  gzip -t "$file" 2>/dev/null || fail "$page is not gzip-compressed"
  [ "$(od -An -tu1 -j4 -N4 "$file" | tr -s ' ')" = " 0 0 0 0" ] || fail "$page keeps a time stamp"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
done

# The page of vandrel-batch: every option of --help, the ranges, and the
# sections --help does not hold.
page=$(MANWIDTH=200 man -l "$prefix/share/man/man1/vandrel-batch.1.gz" 2>/dev/null)
options=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$page")
for option in $("$prefix/bin/vandrel-batch" --help | grep -oE '^  --?[A-Za-z][-A-Za-z0-9]*'); do
  grep -qE "^ +$option( |$)" <<<"$options" || fail "manual page of vandrel-batch lacks $option"
done
# A table in --help (lines with columns, like the parameters of --set) keeps
# its lines in the page.
squeezed=$(sed -E 's/^ +//; s/ +/ /g' <<<"$page")
while IFS= read -r row; do
  row=$(sed -E 's/^ +//; s/ +/ /g' <<<"$row")
  grep -qxF -- "$row" <<<"$squeezed" || fail "manual page of vandrel-batch runs the table line '$row' into others"
done < <("$prefix/bin/vandrel-batch" --help | grep -E '^ {4,}[^ -].*[^ ]  +[^ ]')
for text in "0 to 2147483647" "0 to 18446744073709551615" "numerical, linear, phase, model"; do
  grep -qF "$text" <<<"$page" || fail "manual page of vandrel-batch lacks the range '$text'"
done
for section in SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$page" || fail "manual page of vandrel-batch lacks $section"
done
examples=$(sed -n '/^EXAMPLES/,/^SEE ALSO/p' <<<"$page" | grep -c '^ *vandrel-batch ')
[ "$examples" -ge 2 ] || fail "manual page of vandrel-batch shows $examples examples"

if [ $failures -ne 0 ]; then
  echo "install: $failures checks failed" >&2
  exit 1
fi
echo "install: every check passed"
