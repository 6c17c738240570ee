#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary directory and checks
# it: its file name, its fields (Depends from dpkg-shlibdeps naming the Qt 6
# Widgets library), the files it carries, its changelog, that the program it
# unpacks runs, and that lintian finds no error, no warning and no missing
# hardening in it.
#
#   package_check.sh BUILD_DIR VERSION REVISION APP_ID [PYTHON_DIR]
#
# REVISION is the Debian revision: the package is VERSION-REVISION.
# PYTHON_DIR (lib/python3/dist-packages), when the build makes the Python
# module: the package carries it and its dist-info under /usr, depends on
# python3 and numpy, and its prerm leaves nothing that imports.
set -uo pipefail
build=$1 version=$2 revision=$3 id=$4 python_dir=${5:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "package: $*" >&2; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "package: cpack -G DEB failed" >&2
  exit 1
fi
deb=$out/vandrel_${version}-${revision}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "package: no $(basename "$deb"); cpack made: $(cd "$out" && ls ./*.deb 2>/dev/null)" >&2
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vandrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version-$revision" ] ||
  fail "Version is '$(field Version)', the build is $version-$revision"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
packages=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qxF "$lib" <<<"$packages" || fail "Depends lacks $lib: $depends"
done
grep -q '<.*@.*>' <<<"$(field Maintainer)" || fail "Maintainer without an address: '$(field Maintainer)'"
[ -n "$(field Section)" ] || fail "no Section"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description is not a summary and a long text: $description"
grep -q 'License: MIT' <<<"$description" || fail "Description does not state the license"

listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for f in usr/bin/vandrel usr/bin/vandrel-batch usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/256x256/apps/$id.png \
         usr/share/man/man1/vandrel.1.gz usr/share/man/man1/vandrel-batch.1.gz \
         usr/share/doc/vandrel/copyright usr/share/doc/vandrel/changelog.Debian.gz; do
  grep -qxF "./$f" <<<"$listing" || fail "the package lacks /$f"
done

if [ -n "$python_dir" ]; then
  grep -qxF "./usr/$python_dir/vandrel/__init__.py" <<<"$listing" ||
    fail "the package lacks /usr/$python_dir/vandrel/__init__.py"
  grep -qE "^\./usr/$python_dir/vandrel/_vandrel.*\.so$" <<<"$listing" ||
    fail "the package lacks the extension in /usr/$python_dir/vandrel"
  grep -qxF "./usr/$python_dir/vandrel-$version.dist-info/RECORD" <<<"$listing" ||
    fail "the package lacks /usr/$python_dir/vandrel-$version.dist-info/RECORD"
  for dep in python3 python3-numpy; do
    grep -qxF "$dep" <<<"$packages" || fail "Depends lacks $dep: $depends"
  done
fi

# The changelog: its newest entry is this package.
dpkg-deb -x "$deb" "$out/root"
changelog=$out/root/usr/share/doc/vandrel/changelog.Debian.gz
if [ -f "$changelog" ]; then
  newest=$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version 2>&1)
  [ "$newest" = "$version-$revision" ] ||
    fail "the newest entry of changelog.Debian is '$newest', the package is $version-$revision"
fi

# What the package unpacks runs.
shown=$("$out/root/usr/bin/vandrel-batch" --version) || fail "packaged vandrel-batch --version failed"
[ "$shown" = "vandrel-batch $version" ] || fail "packaged vandrel-batch --version printed '$shown'"

if [ -n "$python_dir" ]; then
  site=$out/root/usr/$python_dir
  # The unpacked package is a distribution that Python's tools know, with
  # the version vandrel-batch prints, and a RECORD of the files as packed
  # (the extension stripped).
  report=$(cd / && PYTHONPATH="$site" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 \
             "$here/check_dist_info.py" "$site" "$version" 2>&1) || fail "$report"

  # Removal. The bytecode that postinst's py3compile and an interpreter run
  # as root write beside the modules, then prerm (into this root, as dpkg
  # runs it with DPKG_ROOT), then dpkg's own part: the package's files, and
  # its directories that are left empty. After that nothing of vandrel may
  # import, not even an empty directory as a namespace package.
  dpkg-deb -e "$deb" "$out/control"
  for script in postinst prerm; do
    [ -x "$out/control/$script" ] || fail "the package has no executable $script"
  done
  grep -q 'py3compile -p vandrel' "$out/control/postinst" 2>/dev/null ||
    fail "postinst does not byte-compile the package with py3compile"
  (cd / && PYTHONPATH="$site" /usr/bin/python3 -c 'import vandrel, vandrel.sweep') ||
    fail "the unpacked package does not import"
  /usr/bin/python3 -m compileall -q "$site/vandrel" >/dev/null
  compgen -G "$site/vandrel/__pycache__/*.pyc" >/dev/null || fail "no bytecode written to remove"
  if DPKG_ROOT=$out/root sh "$out/control/prerm" remove; then
    while IFS= read -r f; do
      [ -d "$out/root/$f" ] || rm -f "$out/root/$f"
    done <<<"$listing"
    while IFS= read -r d; do
      [ -d "$out/root/$d" ] && rmdir --ignore-fail-on-non-empty "$out/root/$d"
    done < <(sort -r <<<"$listing")
    [ ! -e "$site/vandrel" ] || fail "after removal $site/vandrel is left: $(find "$site/vandrel" | head -n 5)"
    imported=$(cd / && PYTHONPATH="$site" /usr/bin/python3 -c 'import vandrel; print(vandrel.__path__)' 2>&1) &&
      fail "after removal vandrel still imports: $imported"
  else
    fail "prerm remove failed"
  fi
fi

# lintian, Debian's own check of a package, with informational tags shown:
# no error and no warning, and nothing of the hardening missing (those are
# informational, but the programs and the extension are meant to have all).
# Only for a build as shipped (VANDREL_LINTIAN=1, set by the test's rule).
if [ "${VANDREL_LINTIAN:-0}" = 1 ]; then
  if command -v lintian >/dev/null; then
    report=$(lintian --display-info "$deb" 2>&1 | grep -v '^running with root privileges')
  else
    report="E: lintian is not installed"
  fi
  if grep -Eq '^[EW]: |hardening-' <<<"$report"; then
    fail "lintian: $(grep -E '^[EW]: |hardening-' <<<"$report")"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "package: $failures checks failed" >&2
  exit 1
fi
echo "package: every check passed"
