#!/usr/bin/env bash
# Installs the build with the Python package into the prefixes a user or an
# administrator gives and checks that the Python of that prefix finds it, as
# a distribution that importlib.metadata and pip know (check_dist_info.py):
#
#   a prefix of one's own    <prefix>/lib/python3/dist-packages, on PYTHONPATH
#   /usr (staged, DESTDIR)   lib/python3/dist-packages, as the Debian package
#   /usr/local (staged)      lib/python3.X/dist-packages, where Debian's python3 looks
#   the user's ~/.local      that user's site-packages: imports with no PYTHONPATH
#
#   python_install_check.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "python install: $*" >&2; failures=$((failures + 1)); }
python=/usr/bin/python3
minor=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
# Nothing of the caller's environment chooses where Python looks.
unset PYTHONPATH PYTHONUSERBASE PYTHONNOUSERSITE PYTHONHOME
export PYTHONDONTWRITEBYTECODE=1

# install NAME [VAR=VALUE...] -- cmake --install arguments
install() {
  local name=$1; shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  if ! env "${env[@]}" cmake --install "$build" "$@" >"$work/$name.log" 2>&1; then
    cat "$work/$name.log" >&2
    fail "$name: cmake --install $* failed"
    return 1
  fi
}

# check NAME ROOT SITE [VAR=VALUE...]: the package and its dist-info are in
# SITE, a Python started with the given environment (from /, so that nothing
# of the working directory is imported) finds them there, and the module
# finds the library of experiments installed under ROOT (the prefix).
check() {
  local name=$1 root=$2 site=$3; shift 3
  [ -f "$site/vandrel/__init__.py" ] || { fail "$name: no vandrel/__init__.py in $site"; return; }
  [ -d "$site/vandrel-$version.dist-info" ] || fail "$name: no vandrel-$version.dist-info in $site"
  [ ! -e "$site/vandrel/__pycache__" ] || fail "$name: __pycache__ installed"
  local report
  report=$(cd / && env "$@" "$python" "$here/check_dist_info.py" "$site" "$version" 2>&1) ||
    fail "$name: $report"
  local found
  found=$(cd / && env "$@" "$python" -c 'import vandrel; print(len(vandrel.experiments()))' 2>&1)
  [ "$found" = "$(grep -c . "$root/share/vandrel/experiments/index.txt")" ] ||
    fail "$name: the installed module does not find the installed experiments: $found"
  # python3 -m vandrel runs the vandrel-batch of the same prefix.
  found=$(cd / && env "$@" "$python" -c 'import vandrel.__main__ as m; print(m.batch_program())' 2>&1)
  [ "$found" = "$root/bin/vandrel-batch" ] ||
    fail "$name: python3 -m vandrel would run $found, not $root/bin/vandrel-batch"
}

if install own -- --prefix "$work/own"; then
  check own "$work/own" "$work/own/lib/python3/dist-packages" PYTHONPATH="$work/own/lib/python3/dist-packages"
fi
if install usr DESTDIR="$work/usr" -- --prefix /usr; then
  check usr "$work/usr/usr" "$work/usr/usr/lib/python3/dist-packages" PYTHONPATH="$work/usr/usr/lib/python3/dist-packages"
fi
if install usr-local DESTDIR="$work/usr-local" -- --prefix /usr/local; then
  check usr-local "$work/usr-local/usr/local" "$work/usr-local/usr/local/lib/python$minor/dist-packages" \
        PYTHONPATH="$work/usr-local/usr/local/lib/python$minor/dist-packages"
fi
# A user of their own: HOME decides ~/.local, as for a login.
mkdir -p "$work/home"
if install user HOME="$work/home" -- --prefix "$work/home/.local"; then
  user_site="$work/home/.local/lib/python$minor/site-packages"
  check user "$work/home/.local" "$user_site" HOME="$work/home"
  [ ! -e "$work/home/.local/lib/python3/dist-packages" ] ||
    fail "user: ~/.local/lib/python3/dist-packages made, which that user's Python does not read"
fi

if [ $failures -ne 0 ]; then
  echo "python install: $failures checks failed" >&2
  exit 1
fi
echo "python install: every check passed"
