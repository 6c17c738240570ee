#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary directory and checks
# it: its file name, its fields (Depends from dpkg-shlibdeps naming the Qt 6
# Widgets library), the files it carries, and that the program it unpacks runs.
#
#   package_check.sh BUILD_DIR VERSION APP_ID [PYTHON_DIR]
#
# PYTHON_DIR (lib/python3/dist-packages), when the build makes the Python
# module: the package carries it under /usr and depends on python3 and numpy.
set -uo pipefail
build=$1 version=$2 id=$3 python_dir=${4:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "package: $*" >&2; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "package: cpack -G DEB failed" >&2
  exit 1
fi
deb=$out/vandrel_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "package: no $(basename "$deb"); cpack made: $(cd "$out" && ls ./*.deb 2>/dev/null)" >&2
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vandrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the build is $version"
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
         usr/share/man/man1/vandrel.1 usr/share/man/man1/vandrel-batch.1 \
         usr/share/doc/vandrel/copyright; do
  grep -qxF "./$f" <<<"$listing" || fail "the package lacks /$f"
done

if [ -n "$python_dir" ]; then
  grep -qxF "./usr/$python_dir/vandrel/__init__.py" <<<"$listing" ||
    fail "the package lacks /usr/$python_dir/vandrel/__init__.py"
  grep -qE "^\./usr/$python_dir/vandrel/_vandrel.*\.so$" <<<"$listing" ||
    fail "the package lacks the extension in /usr/$python_dir/vandrel"
  for dep in python3 python3-numpy; do
    grep -qxF "$dep" <<<"$packages" || fail "Depends lacks $dep: $depends"
  done
fi

# What the package unpacks runs.
dpkg-deb -x "$deb" "$out/root"
shown=$("$out/root/usr/bin/vandrel-batch" --version) || fail "packaged vandrel-batch --version failed"
[ "$shown" = "vandrel-batch $version" ] || fail "packaged vandrel-batch --version printed '$shown'"

if [ $failures -ne 0 ]; then
  echo "package: $failures checks failed" >&2
  exit 1
fi
echo "package: every check passed"
